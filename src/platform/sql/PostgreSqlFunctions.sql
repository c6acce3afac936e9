-- SPDX-License-Identifier: MIT
-- Oracle's meanings on PostgreSQL: the schema "ora", searched before pg_catalog by every
-- connection of the data layer, so the operators here take precedence over the built-in ones
-- of the same argument types. The session language is Brazilian Portuguese (decimal comma,
-- DD/MM/YYYY). Per-session values are settings of the session ("korva.*").
CREATE SCHEMA IF NOT EXISTS ora;
GRANT USAGE ON SCHEMA ora TO PUBLIC;

-- ---- session -------------------------------------------------------------------------------

-- Sets a value the session keeps (package variables, the session user, NLS settings, the
-- enabled role) and lists its name in korva.session_values. Oracle keeps such values through a
-- rollback, PostgreSQL undoes a setting changed in the transaction: the data layer reads the
-- listed values before a rollback and sets them again after it. Each value is also told to the
-- data layer (a debug message of code KS001), which sets them all on a new session when the
-- server ended the old one.
CREATE OR REPLACE FUNCTION ora.ora_set_session(name text, value text) RETURNS text LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    names text := coalesce(current_setting('korva.session_values', true), '');
BEGIN
    IF NOT name = ANY (string_to_array(names, ',')) THEN
        PERFORM set_config('korva.session_values', concat_ws(',', nullif(names, ''), name), false);
    END IF;
    RAISE DEBUG USING MESSAGE = name, DETAIL = coalesce(value, ''), ERRCODE = 'KS001';
    RETURN set_config(name, value, false);
END
$$;

-- Whether the session logged in as a superuser. Such a session may take any identity anyway
-- (SET SESSION AUTHORIZATION), so only it may name the ERP user and move the clock by settings
-- (administration and the tests do); any other session's identity and clock are the server's.
CREATE OR REPLACE FUNCTION ora.ora_superuser() RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = session_user), false)
$$;

-- The server clock as an Oracle DATE (the second begun, never the next one); a superuser
-- session may move it by korva.clock_offset seconds (the tests move the server's clock with it).
CREATE OR REPLACE FUNCTION ora.ora_sysdate() RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
    SELECT date_trunc('second', localtimestamp
               + make_interval(secs => CASE WHEN ora.ora_superuser()
                                            THEN coalesce(nullif(current_setting('korva.clock_offset', true), ''), '0')::float8
                                            ELSE 0 END))
           ::timestamp(0)
$$;

-- The ERP login of the session: the authenticated database login. A superuser session may stand
-- in for another user (korva.usuario); a setting of any other session is no identity.
CREATE OR REPLACE FUNCTION ora.ora_user() RETURNS varchar LANGUAGE sql STABLE AS $$
    SELECT upper(CASE WHEN ora.ora_superuser()
                      THEN coalesce(nullif(current_setting('korva.usuario', true), ''), session_user)
                      ELSE session_user END)::varchar
$$;

-- The host names the ERP user of its session; refused when the server would answer another one.
CREATE OR REPLACE FUNCTION ora.ora_set_user(usuario text) RETURNS void LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    PERFORM ora.ora_set_session('korva.usuario', upper(usuario));
    IF ora.ora_user() IS DISTINCT FROM upper(usuario) THEN
        RAISE EXCEPTION 'ORA-01017: o usuário % não é o login desta conexão (%): no PostgreSQL o usuário do ERP é o login autenticado',
            upper(usuario), ora.ora_user();
    END IF;
END
$$;

CREATE OR REPLACE FUNCTION ora.ora_nextval(sequence text) RETURNS numeric LANGUAGE sql VOLATILE AS $$
    SELECT nextval(sequence::regclass)::numeric
$$;

CREATE OR REPLACE FUNCTION ora.ora_currval(sequence text) RETURNS numeric LANGUAGE sql VOLATILE AS $$
    SELECT currval(sequence::regclass)::numeric
$$;

-- ---- text of numbers and dates -------------------------------------------------------------

-- A number as Oracle prints it without a mask: no trailing zeros, no zero before the decimal
-- comma (",5").
CREATE OR REPLACE FUNCTION ora.ora_to_char(value numeric) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT replace(regexp_replace(trim_scale(value)::text, '^(-?)0\.', '\1.'), '.', ',')::varchar
$$;

-- With a mask: D and G are the session's separators (comma and point); a mask written with
-- literal ',' and '.' prints them as written, as Oracle does.
CREATE OR REPLACE FUNCTION ora.ora_to_char(value numeric, mask text) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN mask ~ '[DdGg]' THEN translate(to_char(value, mask), '.,', ',.')
                ELSE to_char(value, mask) END::varchar
$$;

CREATE OR REPLACE FUNCTION ora.ora_to_char(value timestamp) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT to_char(value, 'DD/MM/YYYY')::varchar
$$;

CREATE OR REPLACE FUNCTION ora.ora_to_char(value timestamp, mask text) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(to_char(value, coalesce(nullif(mask, ''), 'DD/MM/YYYY')), '')::varchar
$$;

CREATE OR REPLACE FUNCTION ora.ora_to_char(value text) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT value::varchar
$$;

CREATE OR REPLACE FUNCTION ora.ora_to_date(value text, mask text DEFAULT 'DD/MM/YYYY') RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF nullif(trim(value), '') IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN to_timestamp(value, coalesce(nullif(mask, ''), 'DD/MM/YYYY'))::timestamp(0);
EXCEPTION
    WHEN datetime_field_overflow THEN
        RAISE EXCEPTION 'ORA-01839: data não válida para o mês especificado';
    WHEN invalid_datetime_format THEN
        RAISE EXCEPTION 'ORA-01858: foi encontrado um caractere não numérico onde era esperado um numérico';
END
$$;

CREATE OR REPLACE FUNCTION ora.ora_to_date(value timestamp, mask text DEFAULT NULL) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$
    SELECT value::timestamp(0)
$$;

-- Only the decimal comma is accepted, as Oracle reads text in a Brazilian session.
CREATE OR REPLACE FUNCTION ora.ora_to_number(value text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF nullif(trim(value), '') IS NULL THEN
        RETURN NULL;
    END IF;
    IF value ~ '\.' THEN
        RAISE EXCEPTION 'ORA-01722: número inválido';
    END IF;
    RETURN replace(trim(value), ',', '.')::numeric;
EXCEPTION WHEN invalid_text_representation THEN
    RAISE EXCEPTION 'ORA-01722: número inválido';
END
$$;

CREATE OR REPLACE FUNCTION ora.ora_to_number(value numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT value
$$;

-- ---- text ----------------------------------------------------------------------------------

-- Position 0 is 1, a negative position counts from the end; no text is NULL.
CREATE OR REPLACE FUNCTION ora.ora_substr(value text, start_at numeric, count numeric DEFAULT NULL)
RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(CASE
        WHEN count IS NOT NULL AND count < 1 THEN NULL
        WHEN start_at < 0 AND -start_at > char_length(value) THEN NULL
        ELSE substr(value,
                    (CASE WHEN start_at = 0 THEN 1
                          WHEN start_at < 0 THEN char_length(value) + trunc(start_at)::int + 1
                          ELSE trunc(start_at)::int END),
                    coalesce(trunc(count)::int, char_length(value) + 1))
        END, '')::varchar
$$;

CREATE OR REPLACE FUNCTION ora.ora_instr(value text, search text, start_at numeric DEFAULT 1,
                                         occurrence numeric DEFAULT 1)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    at int := greatest(trunc(start_at)::int, 1);
    found int;
    seen int := 0;
BEGIN
    IF value IS NULL OR search IS NULL THEN
        RETURN NULL;
    END IF;
    LOOP
        found := strpos(substr(value, at), search);
        IF found = 0 THEN
            RETURN 0;
        END IF;
        seen := seen + 1;
        IF seen >= occurrence THEN
            RETURN at + found - 1;
        END IF;
        at := at + found;
    END LOOP;
END
$$;

-- || ignores NULL operands (an empty text is NULL), and prints numbers and dates as the session does.
CREATE OR REPLACE FUNCTION ora.ora_concat(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(concat(a, b), '')
$$;
CREATE OR REPLACE FUNCTION ora.ora_concat(a numeric, b text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(concat(ora.ora_to_char(a), b), '')
$$;
CREATE OR REPLACE FUNCTION ora.ora_concat(a text, b numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(concat(a, ora.ora_to_char(b)), '')
$$;
CREATE OR REPLACE FUNCTION ora.ora_concat(a timestamp, b text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(concat(ora.ora_to_char(a), b), '')
$$;
CREATE OR REPLACE FUNCTION ora.ora_concat(a text, b timestamp) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(concat(a, ora.ora_to_char(b)), '')
$$;

DO $$
DECLARE
    pair text[];
BEGIN
    FOREACH pair SLICE 1 IN ARRAY ARRAY[['text', 'text'], ['numeric', 'text'], ['text', 'numeric'],
                                        ['timestamp', 'text'], ['text', 'timestamp']] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_operator
                        WHERE oprname = '||' AND oprnamespace = 'ora'::regnamespace
                          AND oprleft = pair[1]::regtype AND oprright = pair[2]::regtype) THEN
            EXECUTE format('CREATE OPERATOR ora.|| (FUNCTION = ora.ora_concat, LEFTARG = %s, RIGHTARG = %s)',
                           pair[1], pair[2]);
        END IF;
    END LOOP;
END
$$;

-- A number where text is wanted is the number's text.
CREATE OR REPLACE FUNCTION ora.upper(value numeric) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_to_char(value)
$$;
CREATE OR REPLACE FUNCTION ora.lower(value numeric) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_to_char(value)
$$;

-- ---- numbers -------------------------------------------------------------------------------

-- Oracle's NUMBER division keeps the fraction of whole numbers.
CREATE OR REPLACE FUNCTION ora.ora_div(a integer, b integer) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT a::numeric / b
$$;
CREATE OR REPLACE FUNCTION ora.ora_div(a bigint, b bigint) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT a::numeric / b
$$;

CREATE OR REPLACE FUNCTION ora.ora_mod(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN b = 0 THEN a ELSE mod(a, b) END
$$;

-- ---- dates ---------------------------------------------------------------------------------

-- DATE ± days and DATE − DATE in days, with the time as a fraction.
CREATE OR REPLACE FUNCTION ora.ora_add_days(d timestamp, days numeric) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
    SELECT (d + make_interval(secs => (days * 86400)::float8))::timestamp(0)
$$;
CREATE OR REPLACE FUNCTION ora.ora_add_days(days numeric, d timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_add_days(d, days)
$$;
CREATE OR REPLACE FUNCTION ora.ora_sub_days(d timestamp, days numeric) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_add_days(d, -days)
$$;
-- Oracle refuses DATE + DATE.
CREATE OR REPLACE FUNCTION ora.ora_date_plus_date(a timestamp, b timestamp) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    RAISE EXCEPTION 'ORA-00975: data + data não permitido';
END
$$;
CREATE OR REPLACE FUNCTION ora.ora_days_between(a timestamp, b timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT (extract(epoch FROM a) - extract(epoch FROM b)) / 86400
$$;

DO $$
DECLARE
    op record;
BEGIN
    FOR op IN SELECT * FROM (VALUES ('/', 'integer', 'integer', 'ora.ora_div'),
                                    ('/', 'bigint', 'bigint', 'ora.ora_div'),
                                    ('+', 'timestamp', 'numeric', 'ora.ora_add_days'),
                                    ('+', 'numeric', 'timestamp', 'ora.ora_add_days'),
                                    ('-', 'timestamp', 'numeric', 'ora.ora_sub_days'),
                                    ('-', 'timestamp', 'timestamp', 'ora.ora_days_between'),
                                    ('+', 'timestamp', 'timestamp', 'ora.ora_date_plus_date'))
                             AS o(name, lefttype, righttype, fn) LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_operator
                        WHERE oprname = op.name AND oprnamespace = 'ora'::regnamespace
                          AND oprleft = op.lefttype::regtype AND oprright = op.righttype::regtype) THEN
            EXECUTE format('CREATE OPERATOR ora.%s (FUNCTION = %s, LEFTARG = %s, RIGHTARG = %s)',
                           op.name, op.fn, op.lefttype, op.righttype);
        END IF;
    END LOOP;
END
$$;

CREATE OR REPLACE FUNCTION ora.trunc(d timestamp, unit text DEFAULT 'DD') RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
    SELECT date_trunc(CASE upper(unit) WHEN 'MM' THEN 'month' WHEN 'MONTH' THEN 'month' WHEN 'MON' THEN 'month'
                                       WHEN 'YYYY' THEN 'year' WHEN 'YEAR' THEN 'year' WHEN 'Y' THEN 'year'
                                       WHEN 'HH' THEN 'hour' WHEN 'HH24' THEN 'hour' WHEN 'MI' THEN 'minute'
                                       ELSE 'day' END, d)::timestamp(0)
$$;

-- Half a day and more rounds up (months from the 16th, years from July).
CREATE OR REPLACE FUNCTION ora.round(d timestamp, unit text DEFAULT 'DD') RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE upper(unit)
        WHEN 'MM' THEN date_trunc('month', d) + CASE WHEN extract(day FROM d) >= 16 THEN interval '1 month' ELSE interval '0' END
        WHEN 'YYYY' THEN date_trunc('year', d) + CASE WHEN extract(month FROM d) >= 7 THEN interval '1 year' ELSE interval '0' END
        WHEN 'YEAR' THEN date_trunc('year', d) + CASE WHEN extract(month FROM d) >= 7 THEN interval '1 year' ELSE interval '0' END
        ELSE date_trunc('day', d + interval '12 hours') END::timestamp(0)
$$;

-- The first such day of the week after d, named in Portuguese in full or abbreviated.
CREATE OR REPLACE FUNCTION ora.next_day(d timestamp, day_name text) RETURNS timestamp(0) LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    wanted int := array_position(ARRAY['DOM', 'SEG', 'TER', 'QUA', 'QUI', 'SEX', 'SÁB'],
                                 left(replace(upper(trim(day_name)), 'SAB', 'SÁB'), 3)) - 1;
BEGIN
    IF wanted IS NULL THEN
        RAISE EXCEPTION 'ORA-01846: dia da semana inválido';
    END IF;
    RETURN (d + make_interval(days => ((wanted - extract(dow FROM d)::int + 6) % 7) + 1))::timestamp(0);
END
$$;

CREATE OR REPLACE FUNCTION ora.last_day(d timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
    SELECT (date_trunc('month', d) + interval '1 month - 1 day' + (d::time)::interval)::timestamp(0)
$$;

-- The last day of a month stays the last day.
CREATE OR REPLACE FUNCTION ora.add_months(d timestamp, months numeric) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN d::date = ora.last_day(d)::date
                THEN ora.last_day(d + make_interval(months => trunc(months)::int))
                ELSE (d + make_interval(months => trunc(months)::int))::timestamp(0) END
$$;

CREATE OR REPLACE FUNCTION ora.ora_months_between(a timestamp, b timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN extract(day FROM a) = extract(day FROM b)
                  OR (a::date = ora.last_day(a)::date AND b::date = ora.last_day(b)::date)
                THEN ((extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b))::numeric
                ELSE ((extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b))::numeric
                     + ((extract(epoch FROM a) - extract(epoch FROM date_trunc('month', a)))
                        - (extract(epoch FROM b) - extract(epoch FROM date_trunc('month', b)))) / 86400 / 31
           END
$$;

CREATE OR REPLACE FUNCTION ora.ora_extract(field text, d timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT date_part(lower(field), d)::numeric
$$;

-- ---- sequences -----------------------------------------------------------------------------

-- Scripts written for both engines name sequences by rows of ORA_SEQUENCE, where SQLite keeps
-- them; here a row makes a real sequence, and changing its last value moves the sequence.
CREATE TABLE IF NOT EXISTS ora.ora_sequence (
    name          text   PRIMARY KEY,
    last_value    bigint NOT NULL DEFAULT 0,
    increment_by  bigint NOT NULL DEFAULT 1
);

CREATE OR REPLACE FUNCTION ora.ora_sequence_sync() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        EXECUTE format('CREATE SEQUENCE %s INCREMENT BY %s', lower(NEW.name), NEW.increment_by);
    END IF;
    IF NEW.last_value > 0 THEN
        PERFORM setval(lower(NEW.name), NEW.last_value, true);
    END IF;
    RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS ora_sequence_sync ON ora.ora_sequence;
CREATE TRIGGER ora_sequence_sync AFTER INSERT OR UPDATE ON ora.ora_sequence
    FOR EACH ROW EXECUTE FUNCTION ora.ora_sequence_sync();
