-- SPDX-License-Identifier: MIT
-- The ERP database's server routines on PostgreSQL. A package routine PACKAGE.ROUTINE of a
-- schema is the function PACKAGE$ROUTINE of that schema. Package variables and the other
-- per-session values are settings of the session ("korva.*", set through ora.ora_set_session so
-- that a rollback keeps them), so every connection has its own.

-- ---- USERENV -----------------------------------------------------------------------------------

-- The session's audit number: drawn once per session from a sequence, so no two sessions share
-- it, nor does a later session on a reused server process meet the rows an earlier one left.
-- Kept in a setting of the session, which a rollback leaves as it was, as Oracle does.
CREATE SEQUENCE ora.ora_sessao;
GRANT USAGE ON SEQUENCE ora.ora_sessao TO PUBLIC;

CREATE FUNCTION ora.userenv(p_parametro text) RETURNS numeric LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    sessao text := nullif(current_setting('korva.sessao', true), '');
BEGIN
    IF upper(trim(p_parametro)) IS DISTINCT FROM 'SESSIONID' THEN
        RAISE EXCEPTION 'ORA-02003: parâmetro USERENV inválido';
    END IF;
    IF sessao IS NULL THEN
        sessao := ora.ora_set_session('korva.sessao', nextval('ora.ora_sessao')::text);
    END IF;
    RETURN sessao::numeric;
END
$$;

-- ---- the host's hand-over of connection parameters ----------------------------------------

-- Every session sees and deletes only the rows it wrote, by its audit number: a later session
-- on a reused server process never meets what a crashed one left behind.
CREATE TABLE korva.korva_session_linha (
    sessao   numeric       NOT NULL DEFAULT ora.userenv('SESSIONID'),
    name     varchar(100),
    c_value  varchar(4000),
    n_value  numeric
);
CREATE INDEX ix_korva_session_linha ON korva.korva_session_linha (sessao);
CREATE VIEW korva.korva_session AS
SELECT name, c_value, n_value
  FROM korva.korva_session_linha
 WHERE sessao = ora.userenv('SESSIONID');

-- ---- KORVA.PKG_KORVA -------------------------------------------------------------------------

CREATE FUNCTION korva.pkg_korva$set_empresa(p_empresa numeric) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF p_empresa IS NULL THEN
        RAISE EXCEPTION 'ORA-20001: Empresa não informada.';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM korva_fis.empresa WHERE codigo_empresa = p_empresa) THEN
        RAISE EXCEPTION 'ORA-20001: Empresa % não cadastrada.', trim_scale(p_empresa);
    END IF;
    PERFORM ora.ora_set_session('korva.empresa', trim_scale(p_empresa)::text);
END
$$;

CREATE FUNCTION korva.pkg_korva$get_empresa() RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('korva.empresa', true), '')::numeric
$$;

-- NO_INSERT, NO_UPDATE or NO_DELETE of the session user on the current program (the module's
-- own when the host named none); NULL when the user has no restriction there.
CREATE FUNCTION korva.pkg_korva$direito(p_coluna text) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    valor numeric;
BEGIN
    EXECUTE format('SELECT %I FROM korva.usuario_direito WHERE usuario = $1 AND programa = $2', p_coluna)
       INTO valor
      USING ora.ora_user(), coalesce(nullif(current_setting('korva.programa', true), ''), 'M52816_TK30417');
    RETURN valor;
END
$$;
CREATE FUNCTION korva.pkg_korva$get_no_insert() RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT korva.pkg_korva$direito('no_insert')
$$;
CREATE FUNCTION korva.pkg_korva$get_no_update() RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT korva.pkg_korva$direito('no_update')
$$;
CREATE FUNCTION korva.pkg_korva$get_no_delete() RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT korva.pkg_korva$direito('no_delete')
$$;

-- Decided by the view of the permitted companies itself, so the two never disagree.
CREATE FUNCTION korva.permissao_empresa(p_empresa numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM korva.empresas_permitidas p WHERE p.codigo_empresa = p_empresa)
                THEN 1 ELSE 0 END::numeric
$$;

-- The settings a Brazilian session runs with; the support routines already apply them, so the
-- session only records them.
CREATE FUNCTION korva.set_nls_parameters() RETURNS void LANGUAGE sql AS $$
    SELECT ora.ora_set_session('korva.nls_language', 'BRAZILIAN PORTUGUESE'),
           ora.ora_set_session('korva.nls_territory', 'BRAZIL'),
           ora.ora_set_session('korva.nls_numeric_characters', ',.'),
           ora.ora_set_session('korva.nls_date_format', 'DD/MM/YYYY');
$$;

-- ---- DBMS_SESSION.SET_ROLE ---------------------------------------------------------------------

-- Passwords of the roles a session may enable, kept as SHA-256 of salt and password; only this
-- function reads them.
CREATE FUNCTION korva.papel_confere(p_papel text, p_senha text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
    SELECT coalesce((SELECT p.senha_sha256 = encode(sha256(decode(p.salt, 'hex') || convert_to(p_senha, 'UTF8')), 'hex')
                       FROM korva.papel p WHERE p.papel = p_papel), false)
$$;
REVOKE ALL ON FUNCTION korva.papel_confere(text, text) FROM PUBLIC;

CREATE FUNCTION korva.papel_existe(p_papel text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
    SELECT EXISTS (SELECT 1 FROM korva.papel p WHERE p.papel = p_papel)
$$;

-- "ROLE [IDENTIFIED BY "password"]": the session takes the rights of the database role of that
-- name. Messages name the role, never the password.
CREATE SCHEMA IF NOT EXISTS dbms_session;
GRANT USAGE ON SCHEMA dbms_session TO PUBLIC;
CREATE FUNCTION dbms_session.set_role(p_pedido text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    partes text[] := regexp_match(coalesce(p_pedido, ''),
        '^\s*([A-Za-z][A-Za-z0-9_$#]{0,29})(?:\s+IDENTIFIED\s+BY\s+(?:"([^"]*)"|(\S+)))?\s*$', 'i');
    papel text;
    senha text;
BEGIN
    IF partes IS NULL THEN
        RAISE EXCEPTION 'ORA-00922: opção ausente ou inválida';
    END IF;
    papel := upper(partes[1]);
    senha := coalesce(partes[2], '') || coalesce(partes[3], '');
    IF NOT korva.papel_existe(papel) THEN
        RAISE EXCEPTION 'ORA-01924: a role ''%'' não foi concedida ou não existe', papel;
    END IF;
    IF senha = '' OR NOT korva.papel_confere(papel, senha) THEN
        RAISE EXCEPTION 'ORA-01979: senha ausente ou inválida para a role ''%''', papel;
    END IF;
    PERFORM ora.ora_set_session('role', lower(papel));
    PERFORM ora.ora_set_session('korva.papel', papel);
END
$$;

-- ---- KORVA.PKG_ERRO.MENSAGEM_ERRO --------------------------------------------------------------

-- "A", "A e B", "A, B e C".
CREATE FUNCTION korva.pkg_erro$listados(p_itens text[]) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN cardinality(p_itens) < 2 THEN coalesce(p_itens[1], '')
                ELSE array_to_string(p_itens[1:cardinality(p_itens) - 1], ', ') || ' e ' || p_itens[cardinality(p_itens)] END
$$;

-- The user's wording of a server error text.
CREATE FUNCTION korva.pkg_erro$mensagem_erro(p_mensagem text) RETURNS varchar LANGUAGE plpgsql STABLE AS $$
DECLARE
    m text[];
    colunas text[];
BEGIN
    IF nullif(trim(p_mensagem), '') IS NULL THEN
        RETURN 'Ocorreu um erro sem descrição.';
    END IF;
    m := regexp_match(p_mensagem, 'duplicate key value violates unique constraint "([^"]+)"(?:.*Key \(([^)]*)\))?', 's');
    IF m IS NOT NULL THEN
        colunas := string_to_array(upper(coalesce(m[2], '')), ', ');
        RETURN format('Já existe um registro com %s em %s. Verifique os dados informados.',
                      CASE WHEN cardinality(colunas) > 1 THEN 'os mesmos valores' ELSE 'o mesmo valor' END,
                      korva.pkg_erro$listados(colunas));
    END IF;
    IF p_mensagem ~ 'violates foreign key constraint' THEN
        RETURN 'Operação não permitida: um código informado não existe no cadastro a que se refere, '
            || 'ou o registro que se quer excluir ou alterar ainda é usado por outros cadastros.';
    END IF;
    m := regexp_match(p_mensagem, 'null value in column "([^"]+)" of relation "([^"]+)" violates not-null constraint');
    IF m IS NOT NULL THEN
        RETURN format('O campo %s (tabela %s) é de preenchimento obrigatório.', upper(m[1]), upper(m[2]));
    END IF;
    m := regexp_match(p_mensagem, 'violates check constraint "([^"]+)"');
    IF m IS NOT NULL THEN
        RETURN format('Valor não permitido: a regra de validação "%s" não foi atendida.', upper(m[1]));
    END IF;
    m := regexp_match(p_mensagem, '^ORA-\d{5}: ?(.*)$', 's');
    IF m IS NOT NULL THEN
        RETURN CASE WHEN m[1] = '' THEN p_mensagem ELSE upper(left(m[1], 1)) || substr(m[1], 2) END;
    END IF;
    RETURN p_mensagem;
END
$$;

-- ---- KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL -----------------------------------------------------

-- The inconsistencies of a failed accounting run belong to the session that recorded them, as in
-- the ERP's temporary table: the module reads and clears korva_fis.inconsistencia_contabilizacao
-- without naming the session, and the view shows, takes and deletes only this session's rows.
CREATE TABLE korva_fis.inconsistencia_contabil_sessao (
    sessao             numeric        NOT NULL DEFAULT ora.userenv('SESSIONID'),
    id_inconsistencia  numeric        NOT NULL,
    codigo_empresa     numeric        NOT NULL REFERENCES korva_fis.empresa (codigo_empresa),
    data               timestamp(0)   NOT NULL,
    chave              numeric,
    especie            varchar(60),
    documento          varchar(60),
    descricao_erro     varchar(4000)  NOT NULL,
    PRIMARY KEY (sessao, id_inconsistencia)
);
CREATE VIEW korva_fis.inconsistencia_contabilizacao AS
SELECT id_inconsistencia, codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM korva_fis.inconsistencia_contabil_sessao
 WHERE sessao = ora.userenv('SESSIONID');

-- Moves the pending inconsistencies of the failed accounting run into this session's reported
-- rows, with keys after the rows already there.
CREATE FUNCTION korva_fis.pkg_inconsistencia_contabil$grava_inconsistencia() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    primeiro numeric;
BEGIN
    SELECT coalesce(max(id_inconsistencia), 0) + 1 INTO primeiro FROM korva_fis.inconsistencia_contabilizacao;
    INSERT INTO korva_fis.inconsistencia_contabilizacao
           (id_inconsistencia, codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT primeiro - 1 + row_number() OVER (ORDER BY id_inconsistencia), codigo_empresa, data,
           chave, especie, documento, descricao_erro
      FROM korva_fis.inconsistencia_contabil_pendente
     ORDER BY id_inconsistencia;
    DELETE FROM korva_fis.inconsistencia_contabil_pendente;
END
$$;

-- Removes the inconsistencies this session recorded; rows of other sessions stay.
CREATE FUNCTION korva_fis.pkg_inconsistencia_contabil$zera_inconsistencia() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM korva_fis.inconsistencia_contabilizacao;
END
$$;

-- ---- KORVA_FIS.PKG_CONTA_CONTABIL --------------------------------------------------------------

-- 1 when some account names this one as its parent (a summary account), 0 for a leaf.
CREATE FUNCTION korva_fis.pkg_conta_contabil$possui_filhos(p_conta numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_conta IS NULL THEN NULL
                WHEN EXISTS (SELECT 1 FROM korva_fis.conta_contabil c WHERE c.codigo_conta_contabil_pai = p_conta)
                THEN 1 ELSE 0 END::numeric
$$;
