-- SPDX-License-Identifier: MIT
-- Senhas apagadas do histórico de alterações
-- Entries written before the history masked secrets hold a password as it was and as it became.
-- They keep who changed it, when and where; the values give way to the mask. The secret columns
-- and the mask are the module's own list (substituted when the step is read).
UPDATE KORVA_VEN.HISTORICO_PARAMETROS
   SET VALOR_ANTERIOR = NULL,
       VALOR_NOVO = NULL,
       TEXTO_ANTERIOR = CASE WHEN TEXTO_ANTERIOR IS NULL THEN NULL ELSE &MASCARA END,
       TEXTO_NOVO = CASE WHEN TEXTO_NOVO IS NULL THEN NULL ELSE &MASCARA END
 WHERE &SEGREDOS_NO_HISTORICO;
