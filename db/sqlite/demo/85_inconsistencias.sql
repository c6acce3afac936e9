-- SPDX-License-Identifier: MIT
-- Inconsistencies of an online accounting run that failed and has not been reported yet.

INSERT INTO "KORVA_FIS.INCONSISTENCIA_CONTABIL_PENDENTE" (ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES
    (1, 1, '2025-06-10 00:00:00', 184532, 'CONHECIMENTO DE TRANSPORTE', '57-001-000012345', 'Conta contábil de receita não informada para a categoria "CT-E NORMAL - VENDA DE FRETE". Verifique o cadastro de Categorias de CT-e, aba Contabilização.'),
    (2, 1, '2025-06-10 00:00:00', 184533, 'CARTA FRETE', 'CF-2025/000874', 'Lançamento contábil desbalanceado: total de débitos R$ 4.850,00 e total de créditos R$ 4.350,00. A diferença de R$ 500,00 corresponde ao desconto de vale-pedágio da carta frete, cuja instrução "DESCONTO DE VALE-PEDÁGIO" não possui conta contábil de contrapartida cadastrada para a empresa 1. Verifique o cadastro de Ocorrências a Pagar, aba Contabilização, e reprocesse a contabilização do período.'),
    (3, 1, '2025-06-10 00:00:00', 184540, 'TÍTULO A PAGAR', 'RPA-000451', 'Conta contábil do fornecedor OSMAR DE LIMA FREITAS não cadastrada nos Parâmetros Módulo Contábil, aba Contas de Entidades, grupo Fornecedores.');
