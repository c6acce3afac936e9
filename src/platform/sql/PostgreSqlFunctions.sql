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
-- literal ',' and '.' prints them as written, as Oracle does. A number too wide for the mask is
-- all '#', separators and sign place included.
CREATE OR REPLACE FUNCTION ora.ora_to_char(value numeric, mask text) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN printed ~ '#' THEN repeat('#', char_length(printed)) ELSE printed END::varchar
    FROM (SELECT CASE WHEN mask ~ '[DdGg]' THEN translate(to_char(value, mask), '.,', ',.')
                      ELSE to_char(value, mask) END AS printed) p
$$;

CREATE OR REPLACE FUNCTION ora.ora_to_char(value timestamp) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT to_char(value, 'DD/MM/YYYY')::varchar
$$;

-- The language whose names ora_date_names gives, by Oracle's name of it (NLS_DATE_LANGUAGE).
CREATE OR REPLACE FUNCTION ora.ora_date_language(name text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    language text := CASE upper(regexp_replace(trim(name), '\s+', ' ', 'g'))
        WHEN 'BRAZILIAN PORTUGUESE' THEN 'PORTUGUESE' WHEN 'PORTUGUESE' THEN 'PORTUGUESE'
        WHEN 'AMERICAN' THEN 'ENGLISH' WHEN 'ENGLISH' THEN 'ENGLISH'
        WHEN 'SPANISH' THEN 'SPANISH' WHEN 'LATIN AMERICAN SPANISH' THEN 'SPANISH' WHEN 'MEXICAN SPANISH' THEN 'SPANISH' END;
BEGIN
    IF language IS NULL THEN
        RAISE EXCEPTION 'ORA-12705: não é possível acessar os arquivos de dados NLS ou o ambiente especificado é inválido: %', name;
    END IF;
    RETURN language;
END
$$;

-- The session's NLS_DATE_LANGUAGE (ALTER SESSION SET), Brazilian Portuguese until set.
CREATE OR REPLACE FUNCTION ora.ora_session_date_language() RETURNS text LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(current_setting('korva.nls_date_language', true), ''), 'PORTUGUESE')
$$;

-- ALTER SESSION SET: the settings the functions here apply.
CREATE OR REPLACE FUNCTION ora.ora_set_nls(name text, value text) RETURNS void LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    IF upper(name) <> 'NLS_DATE_LANGUAGE' THEN
        RAISE EXCEPTION 'ORA-00922: opção ausente ou inválida: %', upper(name);
    END IF;
    PERFORM ora.ora_set_session('korva.nls_date_language', ora.ora_date_language(value));
END
$$;

-- The language named by the NLS parameters of a TO_CHAR or TO_DATE ('NLS_DATE_LANGUAGE = ENGLISH');
-- the session's where they name none.
CREATE OR REPLACE FUNCTION ora.ora_parameters_language(parameters text) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    m text[] := regexp_match(parameters,
        '^\s*(NLS_DATE_LANGUAGE|NLS_NUMERIC_CHARACTERS|NLS_CURRENCY|NLS_ISO_CURRENCY|NLS_CALENDAR)\s*=\s*(''[^'']*''|"[^"]*"|[A-Za-z ]+?)\s*$', 'i');
BEGIN
    IF parameters IS NULL THEN
        RETURN ora.ora_session_date_language();
    ELSIF m IS NULL THEN
        RAISE EXCEPTION 'ORA-12702: parâmetro NLS inválido usado na função SQL: %', parameters;
    ELSIF upper(m[1]) <> 'NLS_DATE_LANGUAGE' THEN
        RETURN ora.ora_session_date_language();
    END IF;
    RETURN ora.ora_date_language(btrim(m[2], '''"'));
END
$$;

-- Oracle's month names and, from Sunday, day names in a language; the abbreviations are their
-- first three letters in each of them.
CREATE OR REPLACE FUNCTION ora.ora_date_names(language text, OUT months text[], OUT days text[])
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE language
               WHEN 'ENGLISH' THEN ARRAY['JANUARY', 'FEBRUARY', 'MARCH', 'APRIL', 'MAY', 'JUNE', 'JULY', 'AUGUST',
                                         'SEPTEMBER', 'OCTOBER', 'NOVEMBER', 'DECEMBER']
               WHEN 'SPANISH' THEN ARRAY['ENERO', 'FEBRERO', 'MARZO', 'ABRIL', 'MAYO', 'JUNIO', 'JULIO', 'AGOSTO',
                                         'SEPTIEMBRE', 'OCTUBRE', 'NOVIEMBRE', 'DICIEMBRE']
               ELSE ARRAY['JANEIRO', 'FEVEREIRO', 'MARÇO', 'ABRIL', 'MAIO', 'JUNHO', 'JULHO', 'AGOSTO',
                          'SETEMBRO', 'OUTUBRO', 'NOVEMBRO', 'DEZEMBRO'] END,
           CASE language
               WHEN 'ENGLISH' THEN ARRAY['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY']
               WHEN 'SPANISH' THEN ARRAY['DOMINGO', 'LUNES', 'MARTES', 'MIÉRCOLES', 'JUEVES', 'VIERNES', 'SÁBADO']
               ELSE ARRAY['DOMINGO', 'SEGUNDA-FEIRA', 'TERÇA-FEIRA', 'QUARTA-FEIRA', 'QUINTA-FEIRA',
                          'SEXTA-FEIRA', 'SÁBADO'] END
$$;

-- The months in the session language (NLS_DATE_LANGUAGE), as TO_CHAR writes them and TO_DATE
-- reads them; an abbreviation is a name's first three letters.
CREATE OR REPLACE FUNCTION ora.ora_month_names() RETURNS text[] LANGUAGE sql STABLE AS $$
    SELECT (ora.ora_date_names(ora.ora_session_date_language())).months
$$;

-- The first month a text names in the session language, in full or abbreviated and in any case,
-- written as the month's number; NULL where it names none.
CREATE OR REPLACE FUNCTION ora.ora_month_number(value text) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    names text[] := ora.ora_month_names();
    replaced text;
BEGIN
    FOR k IN 1..12 LOOP
        replaced := regexp_replace(value, '\m(' || names[k] || '|' || left(names[k], 3) || ')\M', lpad(k::text, 2, '0'), 'i');
        IF replaced <> value THEN
            RETURN replaced;
        END IF;
    END LOOP;
    RETURN NULL;
END
$$;

-- A date's text by an Oracle mask, in a language (ora_date_language): names of months and days
-- in the case of their element and padded to the longest name, FM switching the padding off and
-- a second FM back on, text in double quotes as written; an element Oracle does not know is an
-- error.
DROP FUNCTION IF EXISTS ora.ora_date_text(timestamp, text);
CREATE OR REPLACE FUNCTION ora.ora_date_text(value timestamp, mask text, language text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    elements text[] := ARRAY['YYYY', 'YYY', 'YY', 'Y', 'RRRR', 'RR', 'MONTH', 'MON', 'MM', 'DDD', 'DD', 'DAY', 'DY',
                             'D', 'HH24', 'HH12', 'HH', 'MI', 'SSSSS', 'SS', 'A.M.', 'P.M.', 'AM', 'PM', 'Q', 'WW',
                             'W', 'FM'];
    names record := ora.ora_date_names(language);
    months text[] := names.months;
    days text[] := names.days;
    dow int := extract(dow FROM value)::int;
    month int := extract(month FROM value)::int;
    hour int := extract(hour FROM value)::int;
    out text := '';
    i int := 1;
    fill boolean := false;
    e text;
    best text;
    written text;
    word text;
    num int;
    digits int;
    close int;
BEGIN
    WHILE i <= char_length(mask) LOOP
        IF substr(mask, i, 1) = '"' THEN
            close := strpos(substr(mask, i + 1), '"');
            IF close = 0 THEN
                RAISE EXCEPTION 'ORA-01821: formato de data não reconhecido: ''%''', mask;
            END IF;
            out := out || substr(mask, i + 1, close - 1);
            i := i + close + 1;
            CONTINUE;
        END IF;
        IF substr(mask, i, 1) !~ '^[[:alnum:]]$' THEN
            out := out || substr(mask, i, 1);
            i := i + 1;
            CONTINUE;
        END IF;
        best := NULL;
        FOREACH e IN ARRAY elements LOOP
            IF upper(substr(mask, i, char_length(e))) = e AND (best IS NULL OR char_length(e) > char_length(best)) THEN
                best := e;
            END IF;
        END LOOP;
        IF best IS NULL THEN
            RAISE EXCEPTION 'ORA-01821: formato de data não reconhecido: ''%''', mask;
        END IF;
        written := substr(mask, i, char_length(best));
        i := i + char_length(best);
        IF best = 'FM' THEN
            fill := NOT fill;
        ELSIF best IN ('MONTH', 'MON', 'DAY', 'DY', 'AM', 'PM', 'A.M.', 'P.M.') THEN
            word := CASE best WHEN 'MONTH' THEN months[month]
                              WHEN 'MON' THEN left(months[month], 3)
                              WHEN 'DAY' THEN days[dow + 1]
                              WHEN 'DY' THEN left(days[dow + 1], 3)
                              ELSE CASE WHEN hour < 12 THEN 'A' ELSE 'P' END
                                   || CASE WHEN char_length(best) = 4 THEN '.M.' ELSE 'M' END END;
            IF left(written, 1) ~ '[[:lower:]]' THEN
                word := lower(word);
            ELSIF char_length(written) > 1 AND substr(written, 2, 1) ~ '[[:lower:]]' THEN
                word := left(word, 1) || lower(substr(word, 2));
            END IF;
            IF NOT fill AND best IN ('MONTH', 'DAY') THEN
                word := rpad(word, (SELECT max(char_length(n)) FROM unnest(CASE best WHEN 'MONTH' THEN months ELSE days END) n));
            END IF;
            out := out || word;
        ELSE
            num := CASE best
                WHEN 'YYYY' THEN extract(year FROM value)::int
                WHEN 'RRRR' THEN extract(year FROM value)::int
                WHEN 'YYY' THEN extract(year FROM value)::int % 1000
                WHEN 'YY' THEN extract(year FROM value)::int % 100
                WHEN 'RR' THEN extract(year FROM value)::int % 100
                WHEN 'Y' THEN extract(year FROM value)::int % 10
                WHEN 'MM' THEN month
                WHEN 'DDD' THEN extract(doy FROM value)::int
                WHEN 'DD' THEN extract(day FROM value)::int
                WHEN 'D' THEN dow + 1
                WHEN 'HH24' THEN hour
                WHEN 'MI' THEN extract(minute FROM value)::int
                WHEN 'SS' THEN extract(second FROM value)::int
                WHEN 'SSSSS' THEN extract(epoch FROM value::time)::int
                WHEN 'Q' THEN div(month + 2, 3)::int
                WHEN 'WW' THEN div(extract(doy FROM value)::int - 1, 7)::int + 1
                WHEN 'W' THEN div(extract(day FROM value)::int - 1, 7)::int + 1
                ELSE CASE WHEN hour % 12 = 0 THEN 12 ELSE hour % 12 END END;
            digits := CASE WHEN best IN ('YYYY', 'RRRR') THEN 4 WHEN best IN ('YYY', 'DDD') THEN 3
                           WHEN best = 'SSSSS' THEN 5 WHEN best IN ('Y', 'D', 'Q', 'W') THEN 1 ELSE 2 END;
            out := out || CASE WHEN fill THEN num::text ELSE lpad(num::text, digits, '0') END;
        END IF;
    END LOOP;
    RETURN out;
END
$$;

-- The usual numeric masks are PostgreSQL's own elements of the same meaning, printed by its to_char.
-- Names are in the session's language, or the one the NLS parameters name.
CREATE OR REPLACE FUNCTION ora.ora_to_char(value timestamp, mask text, parameters text) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT nullif(CASE WHEN coalesce(mask, '') ~* '^(YYYY|YY|MM|DD|HH24|MI|SS|[-/:., ])*$'
                       THEN to_char(value, coalesce(nullif(mask, ''), 'DD/MM/YYYY'))
                       ELSE ora.ora_date_text(value, mask, ora.ora_parameters_language(parameters)) END, '')::varchar
$$;

CREATE OR REPLACE FUNCTION ora.ora_to_char(value timestamp, mask text) RETURNS varchar LANGUAGE sql STABLE AS $$
    SELECT ora.ora_to_char(value, mask, NULL)
$$;

-- A number prints the same whatever language its NLS parameters name.
CREATE OR REPLACE FUNCTION ora.ora_to_char(value numeric, mask text, parameters text) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT ora.ora_to_char(value, mask) FROM (SELECT ora.ora_parameters_language(parameters)) checked
$$;

CREATE OR REPLACE FUNCTION ora.ora_to_char(value text) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT value::varchar
$$;

CREATE OR REPLACE FUNCTION ora.ora_to_date(value text, mask text DEFAULT 'DD/MM/YYYY') RETURNS timestamp(0)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    format text := coalesce(nullif(mask, ''), 'DD/MM/YYYY');
    named text;
BEGIN
    IF nullif(trim(value), '') IS NULL THEN
        RETURN NULL;
    END IF;
    -- Month names are read in the session language, not in PostgreSQL's English: the name becomes
    -- its number and a MONTH or MON of the mask MM (which also reads a name, as in Oracle).
    IF value ~ '[[:alpha:]]' OR format ~* 'MON' THEN
        named := ora.ora_month_number(value);
        IF named IS NOT NULL THEN
            value := named;
            format := regexp_replace(format, 'MONTH|MON', 'MM', 'i');
        ELSIF format ~* 'MON' THEN
            RAISE EXCEPTION 'ORA-01843: mês inválido';
        END IF;
    END IF;
    RETURN to_timestamp(value, format)::timestamp(0);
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

-- With a mask: D and G are the session's separators, '.' and ',' as written; L and $ a currency,
-- MI and PR the sign; more whole digits than the mask has places is ORA-01722, as Oracle checks.
CREATE OR REPLACE FUNCTION ora.ora_to_number(value text, mask text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    m text := upper(mask);
    t text := trim(value);
    session boolean := upper(mask) ~ '[DG]';
    point text := CASE WHEN upper(mask) ~ '[DG]' THEN ',' ELSE '.' END;
    negative boolean := false;
BEGIN
    IF nullif(t, '') IS NULL OR mask IS NULL THEN
        RETURN NULL;
    END IF;
    IF m ~ '^X+$' THEN
        IF char_length(t) > char_length(m) OR t !~* '^[0-9a-f]+$' THEN
            RAISE EXCEPTION 'ORA-01722: número inválido';
        END IF;
        RETURN ('x' || lpad(t, 16, '0'))::bit(64)::bigint::numeric;
    END IF;
    IF m ~ 'PR' AND t ~ '^<.*>$' THEN
        negative := true;
        t := substr(t, 2, char_length(t) - 2);
    ELSIF m ~ 'MI$' AND t ~ '[-+]$' THEN
        negative := t ~ '-$';
        t := left(t, -1);
    END IF;
    IF m ~ 'L' THEN
        t := replace(t, 'R$', '');
    END IF;
    t := trim(replace(t, CASE WHEN m ~ '\$' THEN '$' ELSE '' END, ''));
    IF (session AND m ~ 'G') OR (NOT session AND m ~ ',') THEN
        t := replace(t, CASE WHEN session THEN '.' ELSE ',' END, '');
    END IF;
    IF t !~ ('^[-+]?[0-9]*(' || CASE WHEN session THEN ',' ELSE '\.' END || '[0-9]*)?$') OR t !~ '[0-9]'
       OR char_length(regexp_replace(split_part(t, point, 1), '[^0-9]', '', 'g'))
          > char_length(regexp_replace(split_part(m, CASE WHEN session THEN 'D' ELSE '.' END, 1), '[^09]', '', 'g'))
       OR char_length(regexp_replace(split_part(t, point, 2), '[^0-9]', '', 'g'))
          > char_length(regexp_replace(split_part(m, CASE WHEN session THEN 'D' ELSE '.' END, 2), '[^09]', '', 'g')) THEN
        RAISE EXCEPTION 'ORA-01722: número inválido';
    END IF;
    RETURN CASE WHEN negative THEN -replace(t, point, '.')::numeric ELSE replace(t, point, '.')::numeric END;
END
$$;

CREATE OR REPLACE FUNCTION ora.ora_to_number(value numeric, mask text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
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

-- A negative start counts from the end and searches backwards from there; the occurrence counts
-- overlapping matches, as Oracle does.
CREATE OR REPLACE FUNCTION ora.ora_instr(value text, search text, start_at numeric DEFAULT 1,
                                         occurrence numeric DEFAULT 1)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    at int := trunc(start_at)::int;
    wanted int := trunc(occurrence)::int;
    found int;
    seen int := 0;
BEGIN
    IF value IS NULL OR search IS NULL OR start_at IS NULL OR occurrence IS NULL THEN
        RETURN NULL;
    END IF;
    IF wanted < 1 THEN
        RAISE EXCEPTION 'ORA-01428: argumento ''%'' está fora do intervalo', wanted;
    END IF;
    IF at = 0 THEN
        RETURN 0;
    END IF;
    IF at < 0 THEN
        at := char_length(value) + at + 1;
        WHILE at >= 1 LOOP
            IF substr(value, at, char_length(search)) = search THEN
                seen := seen + 1;
                IF seen >= wanted THEN
                    RETURN at;
                END IF;
            END IF;
            at := at - 1;
        END LOOP;
        RETURN 0;
    END IF;
    LOOP
        found := strpos(substr(value, at), search);
        IF found = 0 THEN
            RETURN 0;
        END IF;
        seen := seen + 1;
        IF seen >= wanted THEN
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

-- Oracle has no empty text: the text functions give NULL where PostgreSQL's give ''. A number
-- given to them is the number's text.
CREATE OR REPLACE FUNCTION ora.ora_trim(value text, set text DEFAULT ' ') RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(btrim(value, set), '')::varchar
$$;
CREATE OR REPLACE FUNCTION ora.ora_ltrim(value text, set text DEFAULT ' ') RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(ltrim(value, set), '')::varchar
$$;
CREATE OR REPLACE FUNCTION ora.ora_rtrim(value text, set text DEFAULT ' ') RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(rtrim(value, set), '')::varchar
$$;
-- A width below one, or a NULL filler, is NULL; a longer text is cut to the width.
CREATE OR REPLACE FUNCTION ora.ora_lpad(value text, width numeric, fill text DEFAULT ' ') RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(lpad(value, trunc(width)::int, fill), '')::varchar
$$;
CREATE OR REPLACE FUNCTION ora.ora_rpad(value text, width numeric, fill text DEFAULT ' ') RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(rpad(value, trunc(width)::int, fill), '')::varchar
$$;
-- No search text leaves the text as it is; no replacement removes what was found.
CREATE OR REPLACE FUNCTION ora.ora_replace(value text, search text, replacement text DEFAULT NULL) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(CASE WHEN search IS NULL OR search = '' THEN value
                       ELSE replace(value, search, coalesce(replacement, '')) END, '')::varchar
$$;
-- Words are runs of letters and digits; anything else (an apostrophe too) ends one.
CREATE OR REPLACE FUNCTION ora.ora_initcap(value text) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif((SELECT string_agg(upper(left(m[1], 1)) || lower(substr(m[1], 2)) || m[2], '' ORDER BY n)
                   FROM regexp_matches(value, '([[:alnum:]]*)([^[:alnum:]]*)', 'g') WITH ORDINALITY AS t(m, n)), '')::varchar
$$;
CREATE OR REPLACE FUNCTION ora.ora_length(value text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(char_length(value), 0)::numeric
$$;

-- The same functions of a number (and a number given as the filler): on the number's text.
CREATE OR REPLACE FUNCTION ora.ora_trim(value numeric, set text DEFAULT ' ') RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_trim(ora.ora_to_char(value), set)
$$;
CREATE OR REPLACE FUNCTION ora.ora_ltrim(value numeric, set text DEFAULT ' ') RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_ltrim(ora.ora_to_char(value), set)
$$;
CREATE OR REPLACE FUNCTION ora.ora_rtrim(value numeric, set text DEFAULT ' ') RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_rtrim(ora.ora_to_char(value), set)
$$;
CREATE OR REPLACE FUNCTION ora.ora_lpad(value numeric, width numeric, fill text DEFAULT ' ') RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_lpad(ora.ora_to_char(value), width, fill)
$$;
CREATE OR REPLACE FUNCTION ora.ora_lpad(value text, width numeric, fill numeric) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_lpad(value, width, ora.ora_to_char(fill))
$$;
CREATE OR REPLACE FUNCTION ora.ora_lpad(value numeric, width numeric, fill numeric) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_lpad(ora.ora_to_char(value), width, ora.ora_to_char(fill))
$$;
CREATE OR REPLACE FUNCTION ora.ora_rpad(value numeric, width numeric, fill text DEFAULT ' ') RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_rpad(ora.ora_to_char(value), width, fill)
$$;
CREATE OR REPLACE FUNCTION ora.ora_rpad(value text, width numeric, fill numeric) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_rpad(value, width, ora.ora_to_char(fill))
$$;
CREATE OR REPLACE FUNCTION ora.ora_rpad(value numeric, width numeric, fill numeric) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_rpad(ora.ora_to_char(value), width, ora.ora_to_char(fill))
$$;
CREATE OR REPLACE FUNCTION ora.ora_replace(value numeric, search text, replacement text DEFAULT NULL) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_replace(ora.ora_to_char(value), search, replacement)
$$;
CREATE OR REPLACE FUNCTION ora.ora_initcap(value numeric) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_to_char(value)
$$;
CREATE OR REPLACE FUNCTION ora.ora_length(value numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT char_length(ora.ora_to_char(value))::numeric
$$;
CREATE OR REPLACE FUNCTION ora.ora_substr(value numeric, start_at numeric, count numeric DEFAULT NULL)
RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_substr(ora.ora_to_char(value), start_at, count)
$$;
CREATE OR REPLACE FUNCTION ora.ora_instr(value numeric, search text, start_at numeric DEFAULT 1,
                                         occurrence numeric DEFAULT 1)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_instr(ora.ora_to_char(value), search, start_at, occurrence)
$$;

-- GREATEST and LEAST are NULL when any argument is (PostgreSQL's skip NULLs).
CREATE OR REPLACE FUNCTION ora.ora_greatest(VARIADIC args anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN array_position(args, NULL) IS NULL THEN (SELECT max(a) FROM unnest(args) a) END
$$;
CREATE OR REPLACE FUNCTION ora.ora_least(VARIADIC args anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN array_position(args, NULL) IS NULL THEN (SELECT min(a) FROM unnest(args) a) END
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

-- NUMBER has no 64-bit limit: products and sums of whole numbers that leave the integer types
-- are numbers still.
CREATE OR REPLACE FUNCTION ora.ora_mul(a integer, b integer) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT a::numeric * b
$$;
CREATE OR REPLACE FUNCTION ora.ora_mul(a bigint, b bigint) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT a::numeric * b
$$;
CREATE OR REPLACE FUNCTION ora.ora_add(a bigint, b bigint) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT a::numeric + b
$$;
CREATE OR REPLACE FUNCTION ora.ora_sub(a bigint, b bigint) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT a::numeric - b
$$;
-- Whole numbers of both widths mixed: NUMBER has no 64-bit limit.
CREATE OR REPLACE FUNCTION ora.ora_mul(a integer, b bigint) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT a::numeric * b
$$;
CREATE OR REPLACE FUNCTION ora.ora_mul(a bigint, b integer) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT a::numeric * b
$$;
CREATE OR REPLACE FUNCTION ora.ora_add(a integer, b bigint) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT a::numeric + b
$$;
CREATE OR REPLACE FUNCTION ora.ora_add(a bigint, b integer) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT a::numeric + b
$$;
CREATE OR REPLACE FUNCTION ora.ora_sub(a integer, b bigint) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT a::numeric - b
$$;
CREATE OR REPLACE FUNCTION ora.ora_sub(a bigint, b integer) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT a::numeric - b
$$;

-- ROUND and TRUNC of a binary float to a number of places, as of its decimal value.
CREATE OR REPLACE FUNCTION ora.round(value double precision, places integer) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT round(value::numeric, places)
$$;
CREATE OR REPLACE FUNCTION ora.trunc(value double precision, places integer) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT trunc(value::numeric, places)
$$;

-- n2 - n1 × the whole number nearest n2 / n1 (the even one halfway).
CREATE OR REPLACE FUNCTION ora.ora_remainder(n2 numeric, n1 numeric) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    q numeric;
    r numeric;
BEGIN
    IF n1 = 0 THEN
        RAISE EXCEPTION 'ORA-01476: o divisor é igual a zero';
    END IF;
    q := n2 / n1;
    r := round(q);
    IF abs(q - trunc(q)) = 0.5 AND mod(r, 2) <> 0 THEN
        r := r - sign(q);
    END IF;
    RETURN n2 - n1 * r;
END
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
                                    ('*', 'integer', 'integer', 'ora.ora_mul'),
                                    ('*', 'bigint', 'bigint', 'ora.ora_mul'),
                                    ('+', 'bigint', 'bigint', 'ora.ora_add'),
                                    ('-', 'bigint', 'bigint', 'ora.ora_sub'),
                                    ('*', 'integer', 'bigint', 'ora.ora_mul'),
                                    ('*', 'bigint', 'integer', 'ora.ora_mul'),
                                    ('+', 'integer', 'bigint', 'ora.ora_add'),
                                    ('+', 'bigint', 'integer', 'ora.ora_add'),
                                    ('-', 'integer', 'bigint', 'ora.ora_sub'),
                                    ('-', 'bigint', 'integer', 'ora.ora_sub'),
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

-- TRUNC (the start of the unit the date is in) and ROUND (that start, or the next one from the
-- unit's middle on) of a date by Oracle's units; an unknown unit is an error.
CREATE OR REPLACE FUNCTION ora.ora_date_unit(d timestamp, unit text, rounding boolean) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    u text := upper(trim(unit));
    low timestamp;
    high timestamp;
    middle timestamp;
    y int := extract(year FROM d)::int;
BEGIN
    IF u IN ('CC', 'SCC') THEN
        low := make_timestamp((div(y - 1, 100) * 100 + 1)::int, 1, 1, 0, 0, 0);
        high := low + interval '100 years';
        middle := low + interval '50 years';
    ELSIF u IN ('SYYYY', 'YYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y') THEN
        low := date_trunc('year', d);
        high := low + interval '1 year';
        middle := low + interval '6 months';
    ELSIF u IN ('IYYY', 'IYY', 'IY', 'I') THEN
        low := date_trunc('week', make_timestamp(extract(isoyear FROM d)::int, 1, 4, 0, 0, 0));
        high := date_trunc('week', make_timestamp(extract(isoyear FROM d)::int + 1, 1, 4, 0, 0, 0));
        middle := make_timestamp(extract(isoyear FROM d)::int, 7, 1, 0, 0, 0);
    ELSIF u = 'Q' THEN
        low := date_trunc('quarter', d);
        high := low + interval '3 months';
        middle := low + interval '1 month 15 days';
    ELSIF u IN ('MONTH', 'MON', 'MM', 'RM') THEN
        low := date_trunc('month', d);
        high := low + interval '1 month';
        middle := low + interval '15 days';
    ELSIF u IN ('WW', 'IW', 'W', 'DAY', 'DY', 'D') THEN
        -- The week starts on the weekday of the year's first day (WW), of the month's (W), on
        -- Monday (IW) or on Sunday (the Brazilian territory's first day: DAY, DY, D).
        low := date_trunc('day', d) - make_interval(days => CASE
            WHEN u = 'WW' THEN (extract(doy FROM d)::int - 1) % 7
            WHEN u = 'W' THEN (extract(day FROM d)::int - 1) % 7
            WHEN u = 'IW' THEN extract(isodow FROM d)::int - 1
            ELSE extract(dow FROM d)::int END);
        high := low + interval '7 days';
        middle := low + interval '3 days 12 hours';
    ELSIF u IN ('DDD', 'DD', 'J') THEN
        low := date_trunc('day', d);
        high := low + interval '1 day';
        middle := low + interval '12 hours';
    ELSIF u IN ('HH', 'HH12', 'HH24') THEN
        low := date_trunc('hour', d);
        high := low + interval '1 hour';
        middle := low + interval '30 minutes';
    ELSIF u = 'MI' THEN
        low := date_trunc('minute', d);
        high := low + interval '1 minute';
        middle := low + interval '30 seconds';
    ELSE
        RAISE EXCEPTION 'ORA-01821: formato de data não reconhecido: ''%''', unit;
    END IF;
    RETURN CASE WHEN rounding AND d >= middle THEN high ELSE low END;
END
$$;

CREATE OR REPLACE FUNCTION ora.trunc(d timestamp, unit text DEFAULT 'DD') RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN unit = 'DD' THEN date_trunc('day', d)::timestamp(0) ELSE ora.ora_date_unit(d, unit, false) END
$$;

CREATE OR REPLACE FUNCTION ora.round(d timestamp, unit text DEFAULT 'DD') RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_date_unit(d, unit, true)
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

-- ---- VARCHAR2 sizes --------------------------------------------------------------------------

-- A value stored in a VARCHAR2(length) column, or CAST to one (column_name NULL), as its text
-- (numbers and dates as Oracle prints them): longer than the column in UTF-8 bytes, or in
-- characters where the column counts them, is ORA-12899 (ORA-25137 for a CAST), trailing blanks
-- included; varchar would cut those silently.
CREATE OR REPLACE FUNCTION ora.ora_too_large(value text, length integer, characters integer, column_name text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF column_name IS NULL THEN
        RAISE EXCEPTION 'ORA-25137: valor de dados fora da faixa';
    END IF;
    RAISE EXCEPTION 'ORA-12899: valor muito grande para a coluna "%" (real: %, máximo: %)', column_name,
        CASE WHEN characters = 1 THEN char_length(value) ELSE octet_length(value) END, length;
END
$$;

CREATE OR REPLACE FUNCTION ora.ora_varchar2(value text, length integer, characters integer, column_name text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN CASE WHEN characters = 1 THEN char_length(value) ELSE octet_length(value) END > length
                THEN ora.ora_too_large(value, length, characters, column_name) ELSE value END
$$;

CREATE OR REPLACE FUNCTION ora.ora_varchar2(value numeric, length integer, characters integer, column_name text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_varchar2(ora.ora_to_char(value)::text, length, characters, column_name)
$$;

CREATE OR REPLACE FUNCTION ora.ora_varchar2(value timestamp, length integer, characters integer, column_name text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_varchar2(ora.ora_to_char(value)::text, length, characters, column_name)
$$;

-- ---- regular expressions -------------------------------------------------------------------

-- Oracle's match parameter (i, c, n, m, x; of i and c the last one counts) as PostgreSQL's flags:
-- 'm' lets ^ and $ match at every line ('w'); 'n' and 'x' are written into the pattern.
CREATE OR REPLACE FUNCTION ora.ora_regexp_flags(match_parameter text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF coalesce(match_parameter, '') !~ '^[icnmx]*$' THEN
        RAISE EXCEPTION 'ORA-01760: argumento inválido para a função';
    END IF;
    RETURN translate(coalesce(match_parameter, ''), 'mnx', 'w');
END
$$;

-- Oracle's pattern in PostgreSQL's syntax: '.' matches no newline unless 'n'; 'x' drops the
-- pattern's blanks; in brackets a backslash is itself and [=e=] is the letter with its accented
-- forms (the same pair of lists as the SQLite functions); \z is the end of the text and \Z also
-- the place before a last newline. A pattern PostgreSQL refuses is refused under Oracle's number.
CREATE OR REPLACE FUNCTION ora.ora_regexp(pattern text, match_parameter text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    accented CONSTANT text := 'ÀÁÂÃÄÅàáâãäåÇçÈÉÊËèéêëÌÍÎÏìíîïÑñÒÓÔÕÖòóôõöÙÚÛÜùúûüÝýÿ';
    bases CONSTANT text := 'AAAAAAaaaaaaCcEEEEeeeeIIIIiiiiNnOOOOOoooooUUUUuuuuYyy';
    dot_all boolean := strpos(coalesce(match_parameter, ''), 'n') > 0;
    extended boolean := strpos(coalesce(match_parameter, ''), 'x') > 0;
    n int := char_length(pattern);
    out text := '';
    i int := 1;
    c text;
    kind text;
    close int;
    element text;
    base text;
BEGIN
    PERFORM ora.ora_regexp_flags(match_parameter);
    IF pattern IS NULL THEN
        RETURN NULL;
    END IF;
    WHILE i <= n LOOP
        c := substr(pattern, i, 1);
        IF c = '\' AND i < n THEN
            c := substr(pattern, i + 1, 1);
            out := out || CASE c WHEN 'z' THEN '\Z' WHEN 'Z' THEN '(?=\n?\Z)' ELSE '\' || c END;
            i := i + 2;
            CONTINUE;
        ELSIF c = '[' THEN
            out := out || '[';
            i := i + 1;
            IF substr(pattern, i, 1) = '^' THEN
                out := out || '^';
                i := i + 1;
            END IF;
            IF substr(pattern, i, 1) = ']' THEN
                out := out || '\]';
                i := i + 1;
            END IF;
            LOOP
                IF i > n THEN
                    RAISE EXCEPTION 'ORA-12726: colchete não correspondente na expressão regular';
                END IF;
                c := substr(pattern, i, 1);
                EXIT WHEN c = ']';
                kind := substr(pattern, i + 1, 1);
                IF c = '[' AND kind IN (':', '=', '.') THEN
                    close := strpos(substr(pattern, i + 2), kind || ']');
                    IF close = 0 THEN
                        RAISE EXCEPTION 'ORA-12726: colchete não correspondente na expressão regular';
                    END IF;
                    element := substr(pattern, i + 2, close - 1);
                    IF kind = ':' THEN
                        out := out || '[:' || element || ':]';
                    ELSIF kind = '=' AND char_length(element) = 1 THEN
                        base := coalesce(substr(bases, nullif(strpos(accented, element), 0), 1), element);
                        out := out || base || coalesce((SELECT string_agg(substr(accented, k, 1), '')
                                                        FROM generate_series(1, char_length(bases)) k
                                                        WHERE substr(bases, k, 1) = base), '');
                    ELSE
                        out := out || regexp_replace(element, '([^[:alnum:]])', '\\\1', 'g');
                    END IF;
                    i := i + close + 3;
                ELSE
                    out := out || CASE WHEN c IN ('\', '[') THEN '\' ELSE '' END || c;
                    i := i + 1;
                END IF;
            END LOOP;
            out := out || ']';
        ELSIF c = '.' AND NOT dot_all THEN
            out := out || '[^\n]';
        ELSIF NOT (extended AND c ~ '^\s$') THEN
            out := out || c;
        END IF;
        i := i + 1;
    END LOOP;
    BEGIN
        PERFORM '' ~ out;
    EXCEPTION WHEN invalid_regular_expression THEN
        RAISE EXCEPTION '%', CASE
            WHEN SQLERRM ~ 'parenthes' THEN 'ORA-12725: parênteses não correspondentes na expressão regular'
            WHEN SQLERRM ~ 'bracket' THEN 'ORA-12726: colchete não correspondente na expressão regular'
            WHEN SQLERRM ~ 'backreference' THEN 'ORA-12727: referência retroativa inválida na expressão regular'
            WHEN SQLERRM ~ 'range' THEN 'ORA-12728: faixa inválida na expressão regular'
            WHEN SQLERRM ~ 'character class' THEN 'ORA-12729: nome de classe de caracteres inválido na expressão regular'
            ELSE 'ORA-12722: erro interno de expressão regular: ' || SQLERRM END;
    END;
    RETURN out;
END
$$;

-- Oracle's replacement text in PostgreSQL's: \1..\9 and \\ as they are, any other backslash itself.
CREATE OR REPLACE FUNCTION ora.ora_regexp_replacement(replacement text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    out text := '';
    i int := 1;
    c text;
BEGIN
    WHILE i <= coalesce(char_length(replacement), 0) LOOP
        c := substr(replacement, i, 2);
        IF c ~ '^\\[1-9\\]$' THEN
            out := out || c;
            i := i + 2;
        ELSE
            out := out || CASE WHEN left(c, 1) = '\' THEN '\\' ELSE left(c, 1) END;
            i := i + 1;
        END IF;
    END LOOP;
    RETURN out;
END
$$;

-- A position, occurrence, option or sub-expression below its least value is ORA-01428.
CREATE OR REPLACE FUNCTION ora.ora_regexp_argument(value numeric, least_value int) RETURNS int LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF trunc(value) < least_value THEN
        RAISE EXCEPTION 'ORA-01428: argumento ''%'' está fora do intervalo', trunc(value);
    END IF;
    RETURN trunc(value)::int;
END
$$;

-- PostgreSQL's own functions of these names take the same arguments; the pattern, flags and
-- replacement are translated (once per statement where they are constants) and an empty result
-- is NULL. A NULL pattern replaces nothing.
CREATE OR REPLACE FUNCTION ora.ora_regexp_like(source text, pattern text, match_parameter text DEFAULT NULL)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
    SELECT regexp_like(source, ora.ora_regexp(pattern, match_parameter), ora.ora_regexp_flags(match_parameter))
$$;

CREATE OR REPLACE FUNCTION ora.ora_regexp_replace(source text, pattern text, replacement text DEFAULT NULL,
                                                  start_at numeric DEFAULT 1, nth numeric DEFAULT 0,
                                                  match_parameter text DEFAULT NULL)
RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(CASE WHEN pattern IS NULL AND start_at IS NOT NULL AND nth IS NOT NULL THEN source
                       ELSE regexp_replace(source, ora.ora_regexp(pattern, match_parameter),
                                           ora.ora_regexp_replacement(replacement), ora.ora_regexp_argument(start_at, 1),
                                           ora.ora_regexp_argument(nth, 0), ora.ora_regexp_flags(match_parameter)) END,
                  '')::varchar
$$;

CREATE OR REPLACE FUNCTION ora.ora_regexp_substr(source text, pattern text, start_at numeric DEFAULT 1,
                                                 nth numeric DEFAULT 1, match_parameter text DEFAULT NULL,
                                                 subexpression numeric DEFAULT 0)
RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(regexp_substr(source, ora.ora_regexp(pattern, match_parameter), ora.ora_regexp_argument(start_at, 1),
                                ora.ora_regexp_argument(nth, 1), ora.ora_regexp_flags(match_parameter),
                                ora.ora_regexp_argument(subexpression, 0)), '')::varchar
$$;

CREATE OR REPLACE FUNCTION ora.ora_regexp_instr(source text, pattern text, start_at numeric DEFAULT 1,
                                                nth numeric DEFAULT 1, return_option numeric DEFAULT 0,
                                                match_parameter text DEFAULT NULL, subexpression numeric DEFAULT 0)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT regexp_instr(source, ora.ora_regexp(pattern, match_parameter), ora.ora_regexp_argument(start_at, 1),
                        ora.ora_regexp_argument(nth, 1), least(ora.ora_regexp_argument(return_option, 0), 1),
                        ora.ora_regexp_flags(match_parameter), ora.ora_regexp_argument(subexpression, 0))::numeric
$$;

CREATE OR REPLACE FUNCTION ora.ora_regexp_count(source text, pattern text, start_at numeric DEFAULT 1,
                                                match_parameter text DEFAULT NULL)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT regexp_count(source, ora.ora_regexp(pattern, match_parameter), ora.ora_regexp_argument(start_at, 1),
                        ora.ora_regexp_flags(match_parameter))::numeric
$$;

-- A number is searched in its text, as TO_CHAR prints it.
CREATE OR REPLACE FUNCTION ora.ora_regexp_like(source numeric, pattern text, match_parameter text DEFAULT NULL)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_regexp_like(ora.ora_to_char(source), pattern, match_parameter)
$$;
CREATE OR REPLACE FUNCTION ora.ora_regexp_replace(source numeric, pattern text, replacement text DEFAULT NULL,
                                                  start_at numeric DEFAULT 1, nth numeric DEFAULT 0,
                                                  match_parameter text DEFAULT NULL)
RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_regexp_replace(ora.ora_to_char(source), pattern, replacement, start_at, nth, match_parameter)
$$;
CREATE OR REPLACE FUNCTION ora.ora_regexp_substr(source numeric, pattern text, start_at numeric DEFAULT 1,
                                                 nth numeric DEFAULT 1, match_parameter text DEFAULT NULL,
                                                 subexpression numeric DEFAULT 0)
RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_regexp_substr(ora.ora_to_char(source), pattern, start_at, nth, match_parameter, subexpression)
$$;
CREATE OR REPLACE FUNCTION ora.ora_regexp_instr(source numeric, pattern text, start_at numeric DEFAULT 1,
                                                nth numeric DEFAULT 1, return_option numeric DEFAULT 0,
                                                match_parameter text DEFAULT NULL, subexpression numeric DEFAULT 0)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_regexp_instr(ora.ora_to_char(source), pattern, start_at, nth, return_option, match_parameter,
                                subexpression)
$$;
CREATE OR REPLACE FUNCTION ora.ora_regexp_count(source numeric, pattern text, start_at numeric DEFAULT 1,
                                                match_parameter text DEFAULT NULL)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_regexp_count(ora.ora_to_char(source), pattern, start_at, match_parameter)
$$;

-- ---- bits, bytes and the median ------------------------------------------------------------

CREATE OR REPLACE FUNCTION ora.ora_bitand(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT (trunc(a)::bigint & trunc(b)::bigint)::numeric
$$;

-- NANVL(n2, n1): n1 where n2 is not a number (NaN).
CREATE OR REPLACE FUNCTION ora.ora_nanvl(n2 numeric, n1 numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN n2 = 'NaN'::numeric THEN n1 ELSE n2 END
$$;

-- LENGTHB and SUBSTRB count the bytes of the text in UTF-8, the database character set.
CREATE OR REPLACE FUNCTION ora.ora_lengthb(value text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(octet_length(value), 0)::numeric
$$;
CREATE OR REPLACE FUNCTION ora.ora_lengthb(value numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_lengthb(ora.ora_to_char(value))
$$;

-- A character the byte range cuts is not split: each of its bytes inside the range is a blank.
CREATE OR REPLACE FUNCTION ora.ora_substrb(value text, start_at numeric, count numeric) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    size int := octet_length(value);
    first int := trunc(start_at)::int;
    last int;
    at int := 0;
    width int;
    ch text;
    out text := '';
BEGIN
    IF value IS NULL OR start_at IS NULL OR count IS NULL THEN
        RETURN NULL;
    END IF;
    IF first = 0 THEN
        first := 1;
    ELSIF first < 0 THEN
        first := size + first + 1;
    END IF;
    IF first < 1 OR first > size OR trunc(count) < 1 THEN
        RETURN NULL;
    END IF;
    first := first - 1;
    last := least(size::numeric, first + trunc(count))::int;
    FOREACH ch IN ARRAY regexp_split_to_array(value, '') LOOP
        EXIT WHEN at >= last;
        width := octet_length(ch);
        IF at >= first AND at + width <= last THEN
            out := out || ch;
        ELSIF at + width > first THEN
            out := out || repeat(' ', least(at + width, last) - greatest(at, first));
        END IF;
        at := at + width;
    END LOOP;
    RETURN nullif(out, '');
END
$$;
CREATE OR REPLACE FUNCTION ora.ora_substrb(value text, start_at numeric) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_substrb(value, start_at, octet_length(value))
$$;
CREATE OR REPLACE FUNCTION ora.ora_substrb(value numeric, start_at numeric, count numeric) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_substrb(ora.ora_to_char(value), start_at, count)
$$;
CREATE OR REPLACE FUNCTION ora.ora_substrb(value numeric, start_at numeric) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT ora.ora_substrb(ora.ora_to_char(value), start_at)
$$;

-- MEDIAN: the middle value, or the mean of the two middle ones; NULLs do not count. Being an
-- ordinary aggregate it also runs over a window.
CREATE OR REPLACE FUNCTION ora.ora_median_of(vals numeric[]) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT trim_scale(CASE WHEN cardinality(s) % 2 = 1 THEN s[half + 1] ELSE (s[half] + s[half + 1]) / 2 END)
    FROM (SELECT array_agg(v ORDER BY v) AS s, div(count(v), 2)::int AS half
          FROM unnest(vals) v WHERE v IS NOT NULL) sorted
$$;
CREATE OR REPLACE AGGREGATE ora.ora_median(numeric) (SFUNC = array_append, STYPE = numeric[], FINALFUNC = ora.ora_median_of);
CREATE OR REPLACE FUNCTION ora.ora_median_of(vals timestamp[]) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN cardinality(s) % 2 = 1 THEN s[half + 1] ELSE s[half] + (s[half + 1] - s[half]) / 2 END::timestamp(0)
    FROM (SELECT array_agg(v ORDER BY v) AS s, div(count(v), 2)::int AS half
          FROM unnest(vals) v WHERE v IS NOT NULL) sorted
$$;
CREATE OR REPLACE AGGREGATE ora.ora_median(timestamp) (SFUNC = array_append, STYPE = timestamp[], FINALFUNC = ora.ora_median_of);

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
