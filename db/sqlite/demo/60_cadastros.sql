-- SPDX-License-Identifier: MIT
-- Stores, materials, movement and entry categories, cost objects, fleet and sales catalogues
-- and the document models.

INSERT INTO "KORVA_MAT.ALMOXARIFADO" (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, NOME, ATIVO) VALUES
    (101, 1, 'ALMOXARIFADO CENTRAL - CURITIBA',  1),
    (102, 1, 'OFICINA - CURITIBA',               1),
    (103, 1, 'POSTO DE ABASTECIMENTO INTERNO',   1),
    (104, 1, 'ALMOXARIFADO ANTIGO - DESATIVADO', 0),
    (201, 2, 'ALMOXARIFADO - FILIAL JOINVILLE',  1),
    (301, 3, 'ALMOXARIFADO - MEDIANEIRA',        1),
    (302, 3, 'PEÇAS DE REFRIGERAÇÃO',            1),
    (401, 4, 'ARMAZÉM GERAL - CANOAS',           1),
    (402, 4, 'OFICINA - CANOAS',                 1),
    (501, 5, 'ALMOXARIFADO - RIO VERDE',         1),
    (601, 6, 'ALMOXARIFADO - FILIAL CAMPINAS',   1);

-- TIPO_MATERIAL: 'M' goods, 'S' services.
INSERT INTO "KORVA_MAT.MATERIAL" (CODIGO_MATERIAL, NOME, UNIDADE, NCM, TIPO_MATERIAL, ATIVO) VALUES
    (10001, 'ÓLEO DIESEL S10',                             'L',  '2710.19.21', 'M', 1),
    (10002, 'ÓLEO DIESEL S500',                            'L',  '2710.19.21', 'M', 1),
    (10003, 'ARLA 32 - AGENTE REDUTOR LÍQUIDO AUTOMOTIVO', 'L',  '3102.10.10', 'M', 1),
    (10004, 'ÓLEO LUBRIFICANTE MOTOR 15W40',               'L',  '2710.19.32', 'M', 1),
    (10005, 'GRAXA DE CHASSI',                             'KG', '2710.19.92', 'M', 1),
    (10006, 'FILTRO DE ÓLEO LUBRIFICANTE',                 'UN', '8421.23.00', 'M', 1),
    (10007, 'FILTRO DE COMBUSTÍVEL',                       'UN', '8421.23.00', 'M', 1),
    (10008, 'FILTRO DE AR DO MOTOR',                       'UN', '8421.31.00', 'M', 1),
    (10009, 'PNEU 295/80 R22.5 BORRACHUDO',                'UN', '4011.20.90', 'M', 1),
    (10010, 'PNEU 295/80 R22.5 LISO',                      'UN', '4011.20.90', 'M', 1),
    (10011, 'LONA DE FREIO',                               'JG', '6813.81.10', 'M', 1),
    (10012, 'PASTILHA DE FREIO',                           'JG', '6813.81.10', 'M', 1),
    (10013, 'LÂMPADA H7 24V',                              'UN', '8539.21.90', 'M', 1),
    (10014, 'CINTA DE AMARRAÇÃO 9M',                       'UN', '6307.90.90', 'M', 1),
    (10015, 'LONA DE COBERTURA DE CARGA 12 X 8M',          'UN', '6306.12.00', 'M', 1),
    (10016, 'CATRACA PARA CINTA DE AMARRAÇÃO',             'UN', '7326.90.90', 'M', 1),
    (10017, 'BATERIA 150AH',                               'UN', '8507.10.00', 'M', 1),
    (10018, 'PALLET PBR 1,00 X 1,20M',                     'UN', '4415.20.00', 'M', 1),
    (10019, 'FILME STRETCH 500MM',                         'RL', '3920.10.99', 'M', 1),
    (10020, 'ETIQUETA TÉRMICA 100 X 150MM',                'RL', '4821.10.00', 'M', 1),
    (10021, 'TERMÔMETRO REGISTRADOR (DATA LOGGER)',        'UN', '9025.19.90', 'M', 1),
    (10022, 'GÁS REFRIGERANTE R-404A',                     'KG', '3824.78.00', 'M', 1),
    (10023, 'ÓLEO DIESEL COMUM',                           'L',  '2710.19.21', 'M', 0),
    (90001, 'SEGURO DE CARGA - RCTR-C',                    'SV', NULL,         'S', 1),
    (90002, 'SEGURO DE CARGA - RCF-DC',                    'SV', NULL,         'S', 1),
    (90003, 'SERVIÇO DE RASTREAMENTO VEICULAR',            'SV', NULL,         'S', 1),
    (90004, 'VALE-PEDÁGIO',                                'SV', NULL,         'S', 1),
    (90005, 'SERVIÇO DE DESCARGA (CHAPA)',                 'SV', NULL,         'S', 1),
    (90006, 'MANUTENÇÃO DE EQUIPAMENTO DE REFRIGERAÇÃO',   'SV', NULL,         'S', 1);

INSERT INTO "KORVA_MAT.TIPO_MOVIMENTACAO" (CODIGO_TIPO_MOVIMENTACAO, DESCRICAO, TIPO) VALUES
    (1,  'ENTRADA POR COMPRA',                  'E'),
    (2,  'ENTRADA POR DEVOLUÇÃO DE REQUISIÇÃO', 'E'),
    (3,  'ENTRADA DE SERVIÇOS E DESPESAS',      'E'),
    (4,  'SAÍDA POR REQUISIÇÃO',                'S'),
    (5,  'SAÍDA POR VENDA',                     'S'),
    (6,  'TRANSFERÊNCIA ENTRE ALMOXARIFADOS',   'S'),
    (7,  'AJUSTE DE INVENTÁRIO - ENTRADA',      'E'),
    (8,  'AJUSTE DE INVENTÁRIO - SAÍDA',        'S'),
    (9,  'REMESSA PARA ARMAZENAGEM',            'S'),
    (10, 'RETORNO DE ARMAZENAGEM',              'E'),
    (11, 'ENTRADA POR IMPORTAÇÃO',              'E'),
    (12, 'ESTORNO POR CANCELAMENTO DE NOTA',    'E');

-- ID_MODELO_DOCUMENTO_EFD: fiscal model of the SPED EFD (1 = 01, 6 = 06, 55 = NF-e, 57 = CT-e).
INSERT INTO "KORVA_MAT.CATEGORIA_NOTA_ENTRADA" (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO, OBRIGATORIO_TITULO_PAGAR, ID_MODELO_DOCUMENTO_EFD) VALUES
    (1,  'COMPRA DE MATERIAL DE USO E CONSUMO',    0, 1, 55),
    (2,  'COMPRA PARA O ATIVO IMOBILIZADO',        0, 1, 55),
    (3,  'DESPESAS COM SEGURO DE CARGA (FATURA)',  0, 1, 1),
    (4,  'SERVIÇO DE TRANSPORTE TOMADO (CT-E)',    0, 1, 57),
    (5,  'DEVOLUÇÃO DE VENDA',                     1, 0, 55),
    (6,  'FRETE SUBCONTRATADO',                    0, 1, 57),
    (7,  'ENERGIA ELÉTRICA',                       0, 1, 6),
    (8,  'DESPESAS DIVERSAS SEM DOCUMENTO FISCAL', 0, 1, NULL),
    (9,  'ABASTECIMENTO EM POSTO CONVENIADO',      0, 0, 55),
    (10, 'REMESSA EM COMODATO',                    0, 0, 55);

INSERT INTO "KORVA_GER.EMPENHO" (CODIGO_EMPENHO, DESCRICAO) VALUES
    (1, 'FROTA - COMBUSTÍVEIS 2025'),
    (2, 'FROTA - MANUTENÇÃO 2025'),
    (3, 'FRETES DE TERCEIROS 2025'),
    (4, 'TRIBUTOS SOBRE FRETES 2025');

INSERT INTO "KORVA_GER.OBJETO_CUSTO" (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES
    (1, 'FROTA PRÓPRIA - CAVALOS MECÂNICOS'),
    (2, 'FROTA PRÓPRIA - SEMIRREBOQUES'),
    (3, 'OPERAÇÃO FRIGORIFICADA'),
    (4, 'ARMAZÉM GERAL'),
    (5, 'ADMINISTRAÇÃO');

INSERT INTO "KORVA_FRO.CATEGORIA_VIAGEM" (ID_CATEGORIA_VIAGEM, CODIGO, DESCRICAO, ATIVA) VALUES
    (1, '01', 'VIAGEM DE CARGA FRACIONADA',      1),
    (2, '02', 'VIAGEM DE CARGA LOTAÇÃO',         1),
    (3, '03', 'VIAGEM FRIGORIFICADA',            1),
    (4, '04', 'TRANSFERÊNCIA ENTRE FILIAIS',     1),
    (5, '05', 'COLETA E ENTREGA URBANA',         1),
    (6, '06', 'RETORNO VAZIO',                   1),
    (7, '07', 'VIAGEM INTERNACIONAL (MERCOSUL)', 0);

INSERT INTO "KORVA_FRO.TIPO_DESPESA" (SEQUENCIAL_TIPO_DESPESA, CODIGO_DESPESA, DESCRICAO) VALUES
    (1, 'COMB', 'COMBUSTÍVEL'),
    (2, 'PED',  'PEDÁGIO'),
    (3, 'DESC', 'DESCARGA / CHAPA'),
    (4, 'DIAR', 'DIÁRIA DE MOTORISTA'),
    (5, 'PERN', 'PERNOITE / ESTACIONAMENTO'),
    (6, 'BORR', 'BORRACHARIA'),
    (7, 'LAV',  'LAVAGEM DE VEÍCULO'),
    (8, 'BALS', 'TRAVESSIA DE BALSA'),
    (9, 'ALIM', 'ALIMENTAÇÃO');

INSERT INTO "KORVA_VEN.CATEGORIA_PEDIDO" (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, TIPO_OPERACAO) VALUES
    (1, 'VENDA NORMAL',                'V'),
    (2, 'VENDA PARA ENTREGA FUTURA',   'V'),
    (3, 'TRANSFERÊNCIA ENTRE FILIAIS', 'T'),
    (4, 'BONIFICAÇÃO',                 'B'),
    (5, 'REMESSA PARA ARMAZENAGEM',    'R'),
    (6, 'FRETE SOBRE VENDAS',          'F'),
    (7, 'FRETE DE TRANSFERÊNCIA',      'F'),
    (8, 'FRETE DE REMESSAS',           'F');

INSERT INTO "KORVA_VEN.TABELA_PRECO" (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, CODIGO_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, DATA_INICIO_VIGENCIA, ATIVA) VALUES
    (1, 1, 'FRAC-SUL',  1, 'FRETE FRACIONADO - REGIÃO SUL',  '2025-01-01 00:00:00', 1),
    (2, 1, 'LOT-BR',    2, 'FRETE LOTAÇÃO - BRASIL',         '2025-01-01 00:00:00', 1),
    (3, 3, 'FRIO-MS',   1, 'FRETE FRIGORIFICADO - MERCOSUL', '2025-03-01 00:00:00', 1),
    (4, 4, 'ARM-01',    1, 'ARMAZENAGEM E MOVIMENTAÇÃO',     '2024-07-01 00:00:00', 1),
    (5, 1, 'FRAC-2023', 9, 'FRETE FRACIONADO - 2023',        '2023-01-01 00:00:00', 0);

INSERT INTO "KORVA_VEN.CONDICAO_PAGAMENTO" (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO, QUANTIDADE_PARCELAS) VALUES
    (1, '001',    'À VISTA',                    1),
    (2, '015',    '15 DIAS',                    1),
    (3, '030',    '30 DIAS',                    1),
    (4, '3060',   '30/60 DIAS',                 2),
    (5, '306090', '30/60/90 DIAS',              3),
    (6, '028Q',   '28 DIAS - FATURA QUINZENAL', 1);

INSERT INTO "KORVA_VEN.LAYOUT_EXP" (ID_LAYOUT_EXP, DESCRICAO, ARQUIVO_LAYOUT) VALUES
    (1, 'ETIQUETA TESTEIRA 100 X 50',    'testeira.lbl'),
    (2, 'ETIQUETA TENDAL 100 X 75',      'tendal.lbl'),
    (3, 'ETIQUETA DO CLIENTE 100 X 150', 'cliente.lbl'),
    (4, 'ETIQUETA DE CAMINHÃO',          'caminhao.lbl'),
    (5, 'ETIQUETA DE CARRINHO',          'carrinho.lbl');

INSERT INTO "KORVA.GRUPO_DOCUMENTO" (ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES
    (1, 'DOCUMENTOS DE TRANSPORTE'),
    (2, 'DOCUMENTOS FISCAIS'),
    (3, 'RECURSOS HUMANOS');

INSERT INTO "KORVA.GRUPO_DOCUMENTO_PASTA" (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES
    (1, 1, 'CONTRATOS'),
    (2, 1, 'RECIBOS'),
    (3, 1, 'DECLARAÇÕES'),
    (4, 2, 'DECLARAÇÕES FISCAIS'),
    (5, 3, 'ADMISSÃO');

INSERT INTO "KORVA.MODELO_DOCUMENTO" (ID_MODELO_DOCUMENTO, ID_GRUPO_DOCUMENTO_PASTA, DESCRICAO, CONTEUDO) VALUES
    (1, 1, 'CONTRATO DE PRESTAÇÃO DE SERVIÇOS DE TRANSPORTE - TAC', 'Pelo presente instrumento, <empresa> contrata <motorista>, transportador autônomo de cargas, RNTRC <rntrc>, para o transporte descrito no CT-e <cte>.'),
    (2, 1, 'CONTRATO DE PRESTAÇÃO DE SERVIÇOS - AGREGADO', 'Contrato de prestação de serviços de transporte rodoviário de cargas em regime de agregação.'),
    (3, 2, 'RECIBO DE ESTADIA', 'Recebi de <empresa> a importância de <valor> referente a <horas> horas de estadia do veículo <placa>.'),
    (4, 2, 'RECIBO DE ESTADIA E DESCARGA', 'Recebi de <empresa> a importância de <valor> referente a estadia e descarga do veículo <placa>.'),
    (5, 3, 'DECLARAÇÃO DE CONTEÚDO', 'Declaro que o volume transportado contém exclusivamente os itens relacionados abaixo.'),
    (6, 3, 'DECLARAÇÃO DE NÃO CONTRIBUINTE DO ICMS', 'Declaramos, para fins de emissão do CT-e, que não somos contribuintes do ICMS.'),
    (7, 3, 'DECLARAÇÃO DE DISPENSA DE SEGURO (DDR)', 'Declaramos que a mercadoria está coberta por seguro próprio e dispensamos o RCF-DC do transportador.'),
    (8, 4, 'DECLARAÇÃO DE TRANSPORTE DE CARGA PRÓPRIA', 'Declaramos que a carga transportada é de nossa propriedade.'),
    (9, 5, 'FICHA DE REGISTRO DE EMPREGADO', NULL);
