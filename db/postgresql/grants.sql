-- SPDX-License-Identifier: MIT
-- Everything the role KORVA_USER may do, in one place. A login is granted the role
-- (GRANT korva_user TO <login>) and enables it with DBMS_SESSION.SET_ROLE and the role's password
-- (kept hashed in KORVA.PAPEL): until it does, the rules below refuse it every row.
--   * It reads the tables and views the screens read, and writes only the tables the module
--     writes. The security tables (users, their companies and rights, role passwords) are read
--     only through the server routines, which run as their owner.
--   * Row-level security: the parameters, their lists and sub-records and their change history
--     show and take only rows of the companies the session user may access; the triggers of
--     korva.confere_escrita refuse, with a message, a write against the user's rights or into
--     another company; the change history takes its user and time from the server and is
--     never changed or removed.
-- Superusers and the tables' owner administer the tables as they stand (no row-level security).
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_user') THEN
        CREATE ROLE korva_user NOLOGIN;
    END IF;
END
$$;

DO $$
DECLARE
    esquemas text[] := ARRAY['korva', 'korva_ven', 'korva_fis', 'korva_fin', 'korva_mat', 'korva_ger', 'korva_fro', 'korva_rh'];
    -- Read only through the server routines; the hand-over rows only through the view
    -- korva.korva_session, which shows a session its own.
    reservadas text[] := ARRAY['korva.usuario', 'korva.usuario_empresa', 'korva.usuario_direito', 'korva.papel',
                               'korva.papel_sessao', 'korva.korva_session_linha'];
    esquema text;
    reservada text;
    t record;
BEGIN
    FOREACH esquema IN ARRAY esquemas LOOP
        EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM korva_user', esquema);
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO korva_user', esquema);
        EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO korva_user', esquema);
        EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO korva_user', esquema);
    END LOOP;
    FOREACH reservada IN ARRAY reservadas LOOP
        EXECUTE format('REVOKE ALL ON %s FROM korva_user, PUBLIC', reservada);
    END LOOP;

    -- Every table the role reads answers only a session that enabled the role.
    FOR t IN SELECT c.oid::regclass AS tabela
               FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
              WHERE c.relkind IN ('r', 'p') AND n.nspname = ANY (esquemas)
                AND NOT c.oid::regclass::text = ANY (reservadas) LOOP
        EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', t.tabela);
        EXECUTE format('DROP POLICY IF EXISTS korva_papel ON %s', t.tabela);
        EXECUTE format('CREATE POLICY korva_papel ON %s TO korva_user USING ((SELECT korva.papel_exigido())) '
                       'WITH CHECK ((SELECT korva.papel_exigido()))', t.tabela);
    END LOOP;
    -- Views read their tables with the reader's rights and rules, except the two that exist to
    -- show a session its own part of a reserved table.
    FOR t IN SELECT c.oid::regclass AS visao
               FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
              WHERE c.relkind = 'v' AND n.nspname = ANY (esquemas)
                AND c.oid::regclass::text NOT IN ('korva.empresas_permitidas', 'korva.korva_session') LOOP
        EXECUTE format('ALTER VIEW %s SET (security_invoker = true)', t.visao);
    END LOOP;

    -- What the module writes: table, company column ('' for rows every company shares) and kind
    -- of rows (korva.confere_escrita).
    FOR t IN SELECT * FROM (VALUES
            ('korva_ven.parametros', 'codigo_empresa', 'registro'),
            ('korva_fis.tabela_impostos', '', 'registro'),
            ('korva_fis.tarifa_saque_transferencia', 'codigo_empresa', 'lista'),
            ('korva_fis.parametros_usuario_2via', 'codigo_empresa', 'lista'),
            ('korva_ven.parametros_pedido_frotas', 'codigo_empresa_parametros', 'lista'),
            ('korva_ven.documentos_transportadora', 'codigo_empresa', 'lista'),
            ('korva_ven.parametro_conta_despesa', 'codigo_empresa', 'lista'),
            ('korva_ven.contas_deducao_automatica_com', 'codigo_empresa', 'lista'),
            ('korva_ven.usuario_deducao_automatica', 'codigo_empresa', 'lista'),
            ('korva_ven.parametros_usuario_substituto', 'codigo_empresa', 'lista'),
            ('korva_ven.parametros_usuario_transf', 'codigo_empresa', 'lista'),
            ('korva_ven.parametros_usuario_cce_cte', 'codigo_empresa', 'lista'),
            ('korva_ven.parametros_usuario_fecham_ped', 'codigo_empresa', 'lista'),
            ('korva_ven.permissao_abas_pedido_cte', 'codigo_empresa', 'lista'),
            ('korva_ven.permissao_abas_viagem_cte', 'codigo_empresa', 'lista'),
            ('korva_ven.parametros_usuario_alt_port', 'codigo_empresa', 'lista'),
            ('korva_ven.parametros_usuario_fecham_via', 'codigo_empresa', 'lista'),
            ('korva_ven.parametros_usu_alt_meta_comb', 'codigo_empresa', 'lista'),
            ('korva_ven.parametros_permissao_oc', 'codigo_empresa', 'lista')) AS e(tabela, empresa, tipo) LOOP
        EXECUTE format('GRANT INSERT, UPDATE, DELETE ON %s TO korva_user', t.tabela);
        EXECUTE format('DROP TRIGGER IF EXISTS korva_confere_escrita ON %s', t.tabela);
        EXECUTE format('CREATE TRIGGER korva_confere_escrita BEFORE INSERT OR UPDATE OR DELETE ON %s '
                       'FOR EACH ROW EXECUTE FUNCTION korva.confere_escrita(%L, %L)', t.tabela, t.empresa, t.tipo);
        IF t.empresa <> '' THEN
            EXECUTE format('DROP POLICY IF EXISTS korva_empresas ON %s', t.tabela);
            EXECUTE format('CREATE POLICY korva_empresas ON %s AS RESTRICTIVE TO korva_user '
                           'USING (%2$I IN (SELECT p.codigo_empresa FROM korva.empresas_permitidas p)) '
                           'WITH CHECK (%2$I IN (SELECT p.codigo_empresa FROM korva.empresas_permitidas p))',
                           t.tabela, t.empresa);
        END IF;
    END LOOP;
END
$$;

-- The change history is only ever added to, stamped by the server.
GRANT INSERT ON korva_ven.historico_parametros TO korva_user;
DROP POLICY IF EXISTS korva_empresas ON korva_ven.historico_parametros;
CREATE POLICY korva_empresas ON korva_ven.historico_parametros AS RESTRICTIVE TO korva_user
    USING (codigo_empresa IS NULL OR codigo_empresa IN (SELECT p.codigo_empresa FROM korva.empresas_permitidas p));
DROP TRIGGER IF EXISTS korva_carimbo ON korva_ven.historico_parametros;
CREATE TRIGGER korva_carimbo BEFORE INSERT ON korva_ven.historico_parametros
    FOR EACH ROW EXECUTE FUNCTION korva_ven.historico_parametros_carimbo();

-- The host's hand-over rows, and the inconsistencies of an accounting run that the error dialog
-- records and the report clears.
GRANT SELECT, INSERT, DELETE ON korva.korva_session TO korva_user;
GRANT INSERT, DELETE ON korva_fis.inconsistencia_contabilizacao TO korva_user;
GRANT DELETE ON korva_fis.inconsistencia_contabil_pendente TO korva_user;
