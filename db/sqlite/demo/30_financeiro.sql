-- SPDX-License-Identifier: MIT
-- Banks and the catalogues of payables and receivables.

INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME, ISPB) VALUES
    (1,   'BANCO DO BRASIL S.A.',                                 '00000000'),
    (33,  'BANCO SANTANDER (BRASIL) S.A.',                        '90400888'),
    (41,  'BANCO DO ESTADO DO RIO GRANDE DO SUL S.A. - BANRISUL', '92702067'),
    (70,  'BRB - BANCO DE BRASÍLIA S.A.',                         '00000208'),
    (77,  'BANCO INTER S.A.',                                     '00416968'),
    (85,  'COOPERATIVA CENTRAL DE CRÉDITO - AILOS',               '05463212'),
    (104, 'CAIXA ECONÔMICA FEDERAL',                              '00360305'),
    (136, 'UNICRED DO BRASIL',                                    '00315557'),
    (208, 'BANCO BTG PACTUAL S.A.',                               '30306294'),
    (237, 'BANCO BRADESCO S.A.',                                  '60746948'),
    (260, 'NU PAGAMENTOS S.A. - INSTITUIÇÃO DE PAGAMENTO',        '18236120'),
    (336, 'BANCO C6 S.A.',                                        '31872495'),
    (341, 'ITAÚ UNIBANCO S.A.',                                   '60701190'),
    (389, 'BANCO MERCANTIL DO BRASIL S.A.',                       '17184037'),
    (422, 'BANCO SAFRA S.A.',                                     '58160789'),
    (748, 'BANCO COOPERATIVO SICREDI S.A.',                       '01181521'),
    (756, 'BANCO COOPERATIVO SICOOB S.A. - BANCO SICOOB',         '02038232');

INSERT INTO "KORVA_FIN.SITUACAO_CLIENTE" (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO, BLOQUEIA_VENDA) VALUES
    (1, 'LIB', 'LIBERADO',                     0),
    (2, 'BLQ', 'BLOQUEADO POR INADIMPLÊNCIA',  1),
    (3, 'INA', 'INATIVO POR FALTA DE COMPRAS', 1),
    (4, 'PRE', 'PRÉ-CADASTRO',                 1),
    (5, 'DES', 'DESBLOQUEADO MANUALMENTE',     0);

INSERT INTO "KORVA_FIN.INSTRUCAO_COBRANCA" (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, ATUALIZA_TITULO, GERA_ESTORNO_COMISSAO) VALUES
    (1,  'DESCONTO COMERCIAL NA FATURA',              'D', 'D', 1, 0),
    (2,  'DESCONTO POR PONTUALIDADE',                 'D', 'D', 1, 0),
    (3,  'ABATIMENTO POR QUEBRA DE PESO',             'D', 'A', 1, 0),
    (4,  'ABATIMENTO POR AVARIA DE MERCADORIA',       'D', 'A', 1, 0),
    (5,  'PRORROGAÇÃO DE VENCIMENTO',                 'N', 'V', 1, 0),
    (6,  'CANCELAMENTO DE TÍTULO',                    'N', 'B', 1, 1),
    (7,  'JUROS DE MORA',                             'A', 'J', 1, 0),
    (8,  'DESCONTO NEGOCIADO (SEM ATUALIZAR TÍTULO)', 'D', 'D', 0, 0),
    (9,  'PROTESTO DE TÍTULO',                        'N', 'P', 0, 0),
    (10, 'ABATIMENTO CONCEDIDO NA RENEGOCIAÇÃO',      'N', 'A', 0, 0);

-- Payables instructions of freight contracts; the withholdings abate the title.
INSERT INTO "KORVA_FIN.OCORRENCIA_PAGAR" (ID_OCORRENCIA_PAGAR, DESCRICAO, OPERACAO, CAMPO_MODIFICACAO, ATUALIZA_TITULO) VALUES
    (1,  'RETENÇÃO DE IRRF',            'D', 'A', 1),
    (2,  'RETENÇÃO DE INSS',            'D', 'A', 1),
    (3,  'RETENÇÃO DE SEST/SENAT',      'D', 'A', 1),
    (4,  'DESCONTO DE SEGURO DE CARGA', 'D', 'A', 1),
    (5,  'DESCONTO DE VALE-PEDÁGIO',    'D', 'A', 1),
    (6,  'DESCONTO DE SUBCONTRATADO',   'D', 'D', 1),
    (7,  'ACRÉSCIMO DE ESTADIA',        'A', 'J', 1),
    (8,  'CANCELAMENTO DE CARTA FRETE', 'N', 'B', 1),
    (9,  'ADIANTAMENTO DE FRETE',       'D', 'A', 1),
    (10, 'DESCONTO POR QUEBRA DE PESO', 'D', 'A', 1),
    (11, 'DESCONTO POR AVARIA',         'D', 'D', 1),
    (12, 'JUROS POR ATRASO',            'A', 'J', 1),
    (13, 'PRORROGAÇÃO DE VENCIMENTO',   'N', 'V', 0);

INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES
    (1, 'PAGAMENTO EM DINHEIRO',       'F'),
    (2, 'PAGAMENTO VIA BANCO',         'F'),
    (3, 'PIX',                         'F'),
    (4, 'COMPENSAÇÃO DE CRÉDITOS',     'N'),
    (5, 'DEVOLUÇÃO DE MERCADORIA',     'N'),
    (6, 'CANCELAMENTO DE CARTA FRETE', 'N'),
    (7, 'CANCELAMENTO DE NOTA FISCAL', 'N'),
    (8, 'PERDÃO DE DÍVIDA',            'N'),
    (9, 'CARTÃO FRETE',                'F');

INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES
    (1, 'DP',  'DUPLICATA'),
    (2, 'NF',  'NOTA FISCAL'),
    (3, 'CTE', 'CONHECIMENTO DE TRANSPORTE ELETRÔNICO'),
    (4, 'FAT', 'FATURA DE FRETE'),
    (5, 'RPA', 'RECIBO DE PAGAMENTO A AUTÔNOMO'),
    (6, 'GNR', 'GUIA NACIONAL DE RECOLHIMENTO (GNRE)'),
    (7, 'CF',  'CARTA FRETE / CONTRATO DE FRETE'),
    (8, 'ADT', 'ADIANTAMENTO');

INSERT INTO "KORVA_FIN.ESPECIE_COBRANCA" (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES
    (1, 'BOLETO BANCÁRIO'),
    (2, 'DEPÓSITO EM CONTA CORRENTE'),
    (3, 'CARTEIRA'),
    (4, 'PIX'),
    (5, 'CHEQUE'),
    (6, 'PAGAMENTO ELETRÔNICO DE FRETE (PEF)');

INSERT INTO "KORVA_FIN.ESPECIE_COMISSAO" (SEQUENCIAL_ESPECIE_COMISSAO, CODIGO_ESPECIE_CREDITO, DESCRICAO) VALUES
    (1, 'COM', 'COMISSÃO SOBRE VENDA'),
    (2, 'EST', 'ESTORNO DE COMISSÃO POR CANCELAMENTO'),
    (3, 'CFR', 'COMISSÃO SOBRE FRETE');

INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, SIGLA, DESCRICAO) VALUES
    (1, 'IGP-M',  'ÍNDICE GERAL DE PREÇOS DO MERCADO'),
    (2, 'IPCA',   'ÍNDICE NACIONAL DE PREÇOS AO CONSUMIDOR AMPLO'),
    (3, 'INPC',   'ÍNDICE NACIONAL DE PREÇOS AO CONSUMIDOR'),
    (4, 'SELIC',  'TAXA SELIC'),
    (5, 'CDI',    'CERTIFICADO DE DEPÓSITO INTERBANCÁRIO'),
    (6, 'DIESEL', 'PREÇO MÉDIO DO ÓLEO DIESEL (ANP)');
