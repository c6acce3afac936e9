-- SPDX-License-Identifier: MIT
-- Indexes only PostgreSQL has. A "Contendo" search (UPPER(column) LIKE '%word%') of the material
-- lookup walks the index on NOME in the list's order when the word is frequent, which gives the
-- first rows at once; for a rare word that walk reads most of the table before the first match,
-- and a trigram index finds the few matches directly (1.7 s to 3 ms over a million materials).
-- pg_trgm ships with the server (contrib) and a database owner may create it; where it is
-- missing the searches still work, without the index.
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_available_extensions WHERE name = 'pg_trgm') THEN
        CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA public;
        CREATE INDEX IF NOT EXISTS ix_material_nome_trigrama ON korva_mat.material
            USING gin (upper(nome) public.gin_trgm_ops);
    END IF;
END
$$;
