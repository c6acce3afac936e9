-- SPDX-License-Identifier: MIT
-- The role KORVA_USER: what the module may do in the ERP's schemas. A login takes it through
-- DBMS_SESSION.SET_ROLE with the role's password (kept hashed in KORVA.PAPEL) and must be a
-- member of it: GRANT korva_user TO <login>.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_user') THEN
        CREATE ROLE korva_user NOLOGIN;
    END IF;
END
$$;

DO $$
DECLARE
    esquema text;
BEGIN
    FOREACH esquema IN ARRAY ARRAY['korva', 'korva_ven', 'korva_fis', 'korva_fin', 'korva_mat', 'korva_ger',
                                   'korva_fro', 'korva_rh'] LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO korva_user', esquema);
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO korva_user', esquema);
        EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO korva_user', esquema);
    END LOOP;
END
$$;
REVOKE ALL ON korva.papel FROM korva_user;
