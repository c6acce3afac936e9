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

-- NO_INSERT, NO_UPDATE or NO_DELETE of the session user on a program; NULL when the user has
-- no restriction there. Reads the rights table, which only the owner may: callers run as owner.
CREATE FUNCTION korva.direito_de(p_coluna text, p_programa text) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    valor numeric;
BEGIN
    IF p_coluna IS NULL OR p_coluna NOT IN ('no_insert', 'no_update', 'no_delete') THEN
        RAISE EXCEPTION 'ORA-20001: Direito % desconhecido.', p_coluna;
    END IF;
    EXECUTE format('SELECT %I FROM korva.usuario_direito WHERE usuario = $1 AND programa = $2', p_coluna)
       INTO valor
      USING ora.ora_user(), p_programa;
    RETURN valor;
END
$$;
REVOKE ALL ON FUNCTION korva.direito_de(text, text) FROM PUBLIC;

-- The right on the current program (the module's own when the host named none), for the screens.
CREATE FUNCTION korva.pkg_korva$direito(p_coluna text) RETURNS numeric LANGUAGE sql STABLE
SECURITY DEFINER SET search_path = pg_catalog AS $$
    SELECT korva.direito_de(p_coluna, coalesce(nullif(current_setting('korva.programa', true), ''), 'M52816_TK30417'))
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

-- ---- rights the server enforces ---------------------------------------------------------------

-- Whether the session user may make one kind of write (NO_INSERT, NO_UPDATE or NO_DELETE not
-- barred) in this module, whatever program the session names as its current one.
CREATE FUNCTION korva.direito_permite(p_coluna text) RETURNS boolean LANGUAGE sql STABLE
SECURITY DEFINER SET search_path = pg_catalog AS $$
    SELECT coalesce(korva.direito_de(p_coluna, 'M52816_TK30417'), 0) <> 1
$$;

CREATE FUNCTION korva.empresa_permitida(p_empresa numeric) RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM korva.empresas_permitidas p WHERE p.codigo_empresa = p_empresa)
$$;

-- Writes of the module's tables by a session under row-level security (the rules of grants.sql;
-- the tables' owner and superusers administer them as they stand): only rows of companies the
-- user may access, and only what the user's rights on the module allow. The session's search
-- path has no say in what the checks call. TG_ARGV[0] names the
-- company column ('' for rows shared by every company); TG_ARGV[1] is 'registro' when each kind
-- of write needs its own right, 'lista' for the rows that belong to a company's parameters, which
-- the screens change while they include or change the parameters.
CREATE FUNCTION korva.confere_escrita() RETURNS trigger LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
    coluna text := nullif(TG_ARGV[0], '');
    tabela text := upper(TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME);
    empresa numeric;
    permitido boolean;
BEGIN
    IF NOT row_security_active(TG_RELID) THEN
        RETURN coalesce(NEW, OLD);
    END IF;
    IF TG_ARGV[1] = 'lista' THEN
        permitido := korva.direito_permite('no_insert') OR korva.direito_permite('no_update');
    ELSE
        permitido := korva.direito_permite(CASE TG_OP WHEN 'INSERT' THEN 'no_insert'
                                                      WHEN 'UPDATE' THEN 'no_update' ELSE 'no_delete' END);
    END IF;
    IF NOT permitido THEN
        RAISE EXCEPTION 'ORA-01031: privilégios insuficientes: o usuário % não tem direito de % em %', ora.ora_user(),
            CASE TG_OP WHEN 'INSERT' THEN 'incluir' WHEN 'UPDATE' THEN 'alterar' ELSE 'excluir' END, tabela;
    END IF;
    IF coluna IS NOT NULL THEN
        empresa := ((CASE WHEN TG_OP = 'DELETE' THEN to_jsonb(OLD) ELSE to_jsonb(NEW) END) ->> coluna)::numeric;
        IF NOT korva.empresa_permitida(empresa) THEN
            RAISE EXCEPTION 'ORA-01031: privilégios insuficientes: o usuário % não tem acesso à empresa % em %',
                ora.ora_user(), trim_scale(empresa), tabela;
        END IF;
    END IF;
    RETURN coalesce(NEW, OLD);
END
$$;

-- An entry of the change history is the server's word on who changed what and when: the user and
-- the time are the server's, whatever the client sent, and a session adds entries only where it
-- may write (a company it may access, a right to change the module's data).
CREATE FUNCTION korva_ven.historico_parametros_carimbo() RETURNS trigger LANGUAGE plpgsql SET search_path = pg_catalog AS $$
BEGIN
    IF NOT row_security_active(TG_RELID) THEN
        RETURN NEW;
    END IF;
    NEW.usuario := ora.ora_user();
    NEW.data_hora := ora.ora_sysdate();
    IF NOT (korva.direito_permite('no_insert') OR korva.direito_permite('no_update') OR korva.direito_permite('no_delete')) THEN
        RAISE EXCEPTION 'ORA-01031: privilégios insuficientes: o usuário % não altera os parâmetros', NEW.usuario;
    END IF;
    IF NEW.codigo_empresa IS NOT NULL AND NOT korva.empresa_permitida(NEW.codigo_empresa) THEN
        RAISE EXCEPTION 'ORA-01031: privilégios insuficientes: o usuário % não tem acesso à empresa %', NEW.usuario,
            trim_scale(NEW.codigo_empresa);
    END IF;
    RETURN NEW;
END
$$;

-- ---- DBMS_SESSION.SET_ROLE ---------------------------------------------------------------------

-- Passwords of the roles a session may enable, kept as bcrypt hashes (pgcrypto's crypt, the salt
-- within the hash); only the owner reads them.
CREATE SCHEMA IF NOT EXISTS pgcrypto;
CREATE EXTENSION IF NOT EXISTS pgcrypto SCHEMA pgcrypto;
ALTER TABLE korva.papel DROP COLUMN salt;
ALTER TABLE korva.papel RENAME COLUMN senha_sha256 TO senha_hash;

-- The sessions that enabled a role, by server process and its start (a later session on the same
-- process id is another one). Written only by dbms_session.set_role.
CREATE TABLE korva.papel_sessao (
    pid     integer      PRIMARY KEY,
    inicio  timestamptz  NOT NULL,
    papel   varchar(30)  NOT NULL
);

CREATE FUNCTION korva.sessao_inicio() RETURNS timestamptz LANGUAGE sql STABLE AS $$
    SELECT a.backend_start FROM pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) a
$$;

-- The rows of the module's tables are there for a session that enabled KORVA_USER with its
-- password: membership of the role alone (or SET ROLE) gives nothing. Evaluated once per
-- statement (grants.sql calls it as a sub-query).
CREATE FUNCTION korva.papel_exigido() RETURNS boolean LANGUAGE plpgsql STABLE
SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM korva.papel_sessao s
                    WHERE s.pid = pg_backend_pid() AND s.inicio = korva.sessao_inicio() AND s.papel = 'KORVA_USER') THEN
        RAISE EXCEPTION 'ORA-01031: privilégios insuficientes: a role KORVA_USER não foi habilitada nesta sessão (DBMS_SESSION.SET_ROLE com a senha da role)';
    END IF;
    RETURN true;
END
$$;

-- "ROLE [IDENTIFIED BY "password"]": the session takes the rights of the database role of that
-- name, when the login was granted it and the password is the role's. The password runs to the
-- last double quote, so it may hold quotes of both kinds. A role the login was not granted
-- answers as one that does not exist, so nobody learns from here which roles there are.
-- Messages name the role, never the password.
CREATE SCHEMA IF NOT EXISTS dbms_session;
GRANT USAGE ON SCHEMA dbms_session TO PUBLIC;
CREATE FUNCTION dbms_session.set_role(p_pedido text) RETURNS void LANGUAGE plpgsql VOLATILE
SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    partes text[] := regexp_match(coalesce(p_pedido, ''),
        '^\s*([A-Za-z][A-Za-z0-9_$#]{0,29})(?:\s+IDENTIFIED\s+BY\s+(?:"(.*)"|(\S+)))?\s*$', 'i');
    nome text;
    senha text;
    hash text;
BEGIN
    IF partes IS NULL THEN
        RAISE EXCEPTION 'ORA-00922: opção ausente ou inválida';
    END IF;
    nome := upper(partes[1]);
    senha := coalesce(partes[2], '') || coalesce(partes[3], '');
    SELECT p.senha_hash INTO hash FROM korva.papel p WHERE p.papel = nome;
    IF hash IS NULL OR NOT EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = lower(nome))
       OR NOT pg_has_role(session_user, lower(nome), 'MEMBER') THEN
        RAISE EXCEPTION 'ORA-01924: a role ''%'' não foi concedida ou não existe', nome;
    END IF;
    IF senha = '' OR pgcrypto.crypt(senha, hash) IS DISTINCT FROM hash THEN
        RAISE EXCEPTION 'ORA-01979: senha ausente ou inválida para a role ''%''', nome;
    END IF;
    INSERT INTO korva.papel_sessao (pid, inicio, papel) VALUES (pg_backend_pid(), korva.sessao_inicio(), nome)
        ON CONFLICT (pid) DO UPDATE SET inicio = excluded.inicio, papel = excluded.papel;
    PERFORM ora.ora_set_session('korva.papel', nome);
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

-- Moves the pending inconsistencies of the failed accounting run into the reported table, with
-- keys after the rows already there, marked with this session.
CREATE FUNCTION korva_fis.pkg_inconsistencia_contabil$grava_inconsistencia() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    primeiro numeric;
BEGIN
    LOCK TABLE korva_fis.inconsistencia_contabilizacao IN EXCLUSIVE MODE;
    SELECT coalesce(max(id_inconsistencia), 0) + 1 INTO primeiro FROM korva_fis.inconsistencia_contabilizacao;
    INSERT INTO korva_fis.inconsistencia_contabilizacao
           (id_inconsistencia, codigo_empresa, data, chave, especie, documento, descricao_erro, sessao)
    SELECT primeiro - 1 + row_number() OVER (ORDER BY id_inconsistencia), codigo_empresa, data,
           chave, especie, documento, descricao_erro, ora.userenv('SESSIONID')
      FROM korva_fis.inconsistencia_contabil_pendente
     ORDER BY id_inconsistencia;
    DELETE FROM korva_fis.inconsistencia_contabil_pendente;
END
$$;

-- Removes the inconsistencies this session recorded; rows of other sessions stay.
CREATE FUNCTION korva_fis.pkg_inconsistencia_contabil$zera_inconsistencia() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM korva_fis.inconsistencia_contabilizacao WHERE sessao = ora.userenv('SESSIONID');
END
$$;

-- ---- KORVA_FIS.PKG_CONTA_CONTABIL --------------------------------------------------------------

-- 1 when some account names this one as its parent (a summary account), 0 for a leaf.
CREATE FUNCTION korva_fis.pkg_conta_contabil$possui_filhos(p_conta numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_conta IS NULL THEN NULL
                WHEN EXISTS (SELECT 1 FROM korva_fis.conta_contabil c WHERE c.codigo_conta_contabil_pai = p_conta)
                THEN 1 ELSE 0 END::numeric
$$;
