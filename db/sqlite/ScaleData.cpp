// SPDX-License-Identifier: MIT
#include "ScaleData.h"
#include "PostgreSqlScaleOutput.h"
#include "SqliteScaleOutput.h"
#include "SqliteStatement.h"
#include "db/Database.h"
#include "db/Field.h"
#include "db/PostgreSqlConnection.h"
#include "db/Query.h"
#include "db/SqliteConnection.h"

#include <QDateTime>
#include <QSet>
#include <cmath>
#include <random>
#include <string>

namespace {

// Fills an ERP database with random but plausible companies, accounts, business partners and
// materials in amounts that grow with a scale factor. generate() opens the database, picks an
// output for its engine and runs a Generator in one transaction: companies() must come before
// finish(), which uses the first new company code. Each step reads the next free key from the
// database, draws values from the constant tables by one seeded random generator and hands rows to
// the ScaleOutput. history() works apart, on a SQLite file through its own connection, and adds
// parameter change records for one company.
template<class T, size_t N>
constexpr size_t countOf(const T (&)[N]) { return N; }

const char *const firstNames[] = {
    "JOÃO", "MARIA", "JOSÉ", "ANA", "ANTÔNIO", "FRANCISCA", "CARLOS", "PAULO", "PEDRO", "LUCAS",
    "LUIZ", "MARCOS", "LUÍS", "GABRIEL", "RAFAEL", "DANIEL", "MARCELO", "BRUNO", "EDUARDO", "FELIPE",
    "JULIANA", "ADRIANA", "MÁRCIA", "FERNANDA", "PATRÍCIA", "ALINE", "SANDRA", "CAMILA", "AMANDA", "BRUNA",
    "JÉSSICA", "LETÍCIA", "JÚLIA", "LUCIANA", "VANESSA", "MARIANA", "GUSTAVO", "RODRIGO", "FÁBIO", "RICARDO",
    "ANDRÉ", "SÉRGIO", "ROBERTO", "VINÍCIUS", "THIAGO", "LEANDRO", "DIEGO", "RENATA", "CLÁUDIA", "SIMONE"};

const char *const surnames[] = {
    "SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES", "PEREIRA", "LIMA", "GOMES",
    "COSTA", "RIBEIRO", "MARTINS", "CARVALHO", "ALMEIDA", "LOPES", "SOARES", "FERNANDES", "VIEIRA", "BARBOSA",
    "ROCHA", "DIAS", "NASCIMENTO", "ANDRADE", "MOREIRA", "NUNES", "MARQUES", "MACHADO", "MENDES", "FREITAS",
    "CARDOSO", "RAMOS", "GONÇALVES", "SANTANA", "TEIXEIRA", "ARAÚJO", "PINTO", "CORREIA", "CAVALCANTI", "MORAES",
    "CASTRO", "CAMPOS", "MONTEIRO", "BATISTA", "REZENDE", "SCHMIDT", "BECKER", "ZANETTI", "BORTOLINI", "FAGUNDES"};

const char *const businesses[] = {
    "TRANSPORTES", "LOGÍSTICA", "COMÉRCIO DE CEREAIS", "DISTRIBUIDORA DE ALIMENTOS", "FRIGORÍFICO",
    "AGROPECUÁRIA", "MATERIAIS DE CONSTRUÇÃO", "LATICÍNIOS", "MADEIREIRA", "AUTO PEÇAS", "SUPERMERCADOS",
    "EMBALAGENS", "COOPERATIVA AGROINDUSTRIAL", "ARMAZÉNS GERAIS", "COMBUSTÍVEIS"};

// The repeats are weights: pick() draws evenly over the entries, so LTDA comes up in three of six
// cases.
const char *const legalForms[] = {"LTDA", "LTDA", "LTDA", "S.A.", "EIRELI", "ME"};

// Values that belong together, so that an address never mixes the state, postal prefix or area
// code of different cities. cepPrefix must have two digits, since addAddress() completes it to the
// five before the hyphen.
struct City
{
    const char *name;
    const char *uf;
    const char *cepPrefix;
    const char *areaCode;
};

const City cities[] = {
    {"SÃO PAULO", "SP", "01", "11"},      {"CAMPINAS", "SP", "13", "19"},       {"RIBEIRÃO PRETO", "SP", "14", "16"},
    {"RIO DE JANEIRO", "RJ", "20", "21"}, {"BELO HORIZONTE", "MG", "30", "31"}, {"UBERLÂNDIA", "MG", "38", "34"},
    {"CURITIBA", "PR", "80", "41"},       {"LONDRINA", "PR", "86", "43"},       {"MARINGÁ", "PR", "87", "44"},
    {"CASCAVEL", "PR", "85", "45"},       {"PORTO ALEGRE", "RS", "90", "51"},   {"CAXIAS DO SUL", "RS", "95", "54"},
    {"PASSO FUNDO", "RS", "99", "54"},    {"FLORIANÓPOLIS", "SC", "88", "48"},  {"CHAPECÓ", "SC", "89", "49"},
    {"JOINVILLE", "SC", "89", "47"},      {"GOIÂNIA", "GO", "74", "62"},        {"RIO VERDE", "GO", "75", "64"},
    {"CAMPO GRANDE", "MS", "79", "67"},   {"DOURADOS", "MS", "79", "67"},       {"CUIABÁ", "MT", "78", "65"},
    {"RONDONÓPOLIS", "MT", "78", "66"},   {"SALVADOR", "BA", "40", "71"},       {"RECIFE", "PE", "50", "81"},
    {"FORTALEZA", "CE", "60", "85"},      {"BELÉM", "PA", "66", "91"},          {"MANAUS", "AM", "69", "92"},
    {"VITÓRIA", "ES", "29", "27"},        {"PALMAS", "TO", "77", "63"},         {"BRASÍLIA", "DF", "70", "61"}};

const char *const streets[] = {
    "RUA DAS FLORES", "AVENIDA BRASIL", "RUA XV DE NOVEMBRO", "AVENIDA PRESIDENTE VARGAS", "RUA SETE DE SETEMBRO",
    "RUA TIRADENTES", "AVENIDA DAS INDÚSTRIAS", "RUA SANTOS DUMONT", "RUA MARECHAL DEODORO", "AVENIDA INDEPENDÊNCIA",
    "RUA DOM PEDRO II", "RUA SÃO PAULO", "AVENIDA GETÚLIO VARGAS", "RUA RUI BARBOSA", "RUA DUQUE DE CAXIAS"};

const char *const districts[] = {"CENTRO", "DISTRITO INDUSTRIAL", "JARDIM AMÉRICA", "VILA NOVA", "SÃO CRISTÓVÃO",
                                 "BOA VISTA", "SANTA CRUZ", "BELA VISTA", "JARDIM EUROPA", "PARQUE INDUSTRIAL"};

// A null ncm steers materials() in three places: the name gets a city in place of a brand, the NCM
// column is NULL and the type is S.
struct Product
{
    const char *name;
    const char *unit;
    const char *ncm; // null for services
};

const Product products[] = {
    {"FILTRO DE ÓLEO", "UN", "8421.23.00"},        {"FILTRO DE AR", "UN", "8421.31.00"},
    {"FILTRO DE COMBUSTÍVEL", "UN", "8421.23.00"}, {"PNEU RADIAL", "UN", "4011.20.90"},
    {"CÂMARA DE AR", "UN", "4013.10.90"},          {"LONA DE FREIO", "JG", "6813.81.10"},
    {"PASTILHA DE FREIO", "JG", "6813.81.90"},     {"ÓLEO LUBRIFICANTE", "L", "2710.19.32"},
    {"GRAXA", "KG", "2710.19.92"},                 {"PARAFUSO SEXTAVADO", "UN", "7318.15.00"},
    {"PORCA SEXTAVADA", "UN", "7318.16.00"},       {"ARRUELA LISA", "UN", "7318.22.00"},
    {"CORREIA DENTADA", "UN", "4010.31.00"},       {"LÂMPADA HALÓGENA", "UN", "8539.21.90"},
    {"BATERIA", "UN", "8507.10.10"},               {"ROLAMENTO", "UN", "8482.10.10"},
    {"MANGUEIRA HIDRÁULICA", "M", "4009.22.90"},   {"PALETE DE MADEIRA", "UN", "4415.20.00"},
    {"FITA DE ARQUEAR", "RL", "3920.62.99"},       {"CAIXA DE PAPELÃO", "UN", "4819.10.00"},
    {"ARLA 32", "L", "3102.10.10"},                {"ÓLEO DIESEL S10", "L", "2710.19.21"},
    {"LONA PARA CARGA", "M", "6306.22.00"},        {"SERVIÇO DE BORRACHARIA", "UN", nullptr},
    {"SERVIÇO DE ALINHAMENTO", "UN", nullptr},     {"SERVIÇO DE LAVAGEM", "UN", nullptr}};

const char *const brands[] = {"BOSCH", "TECFIL", "FRAS-LE", "MANN", "PIRELLI", "MICHELIN", "GOODYEAR", "RANDON",
                              "MOBIL", "IPIRANGA", "GERDAU", "MOURA", "SKF", "COBREQ", "WEGA", "VIPAL"};

// Chart of accounts of a company: four groups, two subgroups each, two summary accounts in each
// subgroup, and the posting accounts spread over those sixteen.
struct RootGroup
{
    const char *name;
    const char *nature;
};
// Position is meaning here: subgroup s hangs under root s / 2 and summary account n under subgroup
// n / 2, so the three tables must keep their order and proportions. DESPESAS COM VIAGENS, entry
// 12, falls under subgroup 6, DESPESAS OPERACIONAIS, and root 3, DESPESAS.
const RootGroup roots[] = {{"ATIVO", "D"}, {"PASSIVO", "C"}, {"RECEITAS", "C"}, {"DESPESAS", "D"}};

const char *const subgroups[] = {"ATIVO CIRCULANTE",      "ATIVO NÃO CIRCULANTE",   "PASSIVO CIRCULANTE",
                                 "PASSIVO NÃO CIRCULANTE", "RECEITAS OPERACIONAIS", "OUTRAS RECEITAS",
                                 "DESPESAS OPERACIONAIS", "DESPESAS ADMINISTRATIVAS"};

struct SummaryAccount
{
    const char *name;
    // accountsOf() takes the names in turn and numbers them once all six are used.
    const char *postings[6];
};
const SummaryAccount summaries[] = {
    {"DISPONIBILIDADES", {"CAIXA GERAL", "BANCO DO BRASIL C/C", "ITAÚ C/C", "BRADESCO C/C", "CAIXA ECONÔMICA C/C", "APLICAÇÕES FINANCEIRAS"}},
    {"CLIENTES", {"CLIENTES NACIONAIS", "CLIENTES - PARTES RELACIONADAS", "DUPLICATAS A RECEBER", "FRETES A RECEBER", "CHEQUES A RECEBER", "CARTÕES A RECEBER"}},
    {"IMOBILIZADO", {"VEÍCULOS", "MÁQUINAS E EQUIPAMENTOS", "IMÓVEIS", "MÓVEIS E UTENSÍLIOS", "COMPUTADORES E PERIFÉRICOS", "DEPRECIAÇÃO ACUMULADA"}},
    {"INTANGÍVEL", {"SOFTWARES", "MARCAS E PATENTES", "DIREITO DE USO", "AMORTIZAÇÃO ACUMULADA", "FUNDO DE COMÉRCIO", "LICENÇAS"}},
    {"FORNECEDORES", {"FORNECEDORES NACIONAIS", "FRETES A PAGAR", "CARRETEIROS A PAGAR", "PEDÁGIOS A PAGAR", "COMBUSTÍVEIS A PAGAR", "SEGUROS A PAGAR"}},
    {"OBRIGAÇÕES TRIBUTÁRIAS", {"ICMS A RECOLHER", "PIS A RECOLHER", "COFINS A RECOLHER", "IRRF A RECOLHER", "INSS RETIDO A RECOLHER", "SEST/SENAT A RECOLHER"}},
    {"EMPRÉSTIMOS E FINANCIAMENTOS", {"FINANCIAMENTO DE VEÍCULOS", "FINAME", "ARRENDAMENTO MERCANTIL", "EMPRÉSTIMOS BANCÁRIOS", "DEBÊNTURES", "JUROS A APROPRIAR"}},
    {"PROVISÕES", {"PROVISÃO PARA FÉRIAS", "PROVISÃO PARA 13º SALÁRIO", "PROVISÃO PARA CONTINGÊNCIAS", "PROVISÃO TRABALHISTA", "PROVISÃO PARA IR", "PROVISÃO PARA CSLL"}},
    {"RECEITA DE FRETES", {"FRETES MUNICIPAIS", "FRETES INTERMUNICIPAIS", "FRETES INTERESTADUAIS", "FRETES DE EXPORTAÇÃO", "REDESPACHO", "SUBCONTRATAÇÃO"}},
    {"RECEITA DE SERVIÇOS", {"ARMAZENAGEM", "CARGA E DESCARGA", "ESTADIA", "PALETIZAÇÃO", "ESCOLTA", "SEGURO DE CARGA"}},
    {"RECEITAS FINANCEIRAS", {"JUROS RECEBIDOS", "DESCONTOS OBTIDOS", "RENDIMENTOS DE APLICAÇÕES", "VARIAÇÃO CAMBIAL ATIVA", "MULTAS RECEBIDAS", "ATUALIZAÇÃO MONETÁRIA"}},
    {"OUTRAS RECEITAS OPERACIONAIS", {"VENDA DE SUCATA", "ALUGUÉIS RECEBIDOS", "RECUPERAÇÃO DE DESPESAS", "INDENIZAÇÕES DE SEGURO", "VENDA DE IMOBILIZADO", "BONIFICAÇÕES RECEBIDAS"}},
    {"DESPESAS COM VIAGENS", {"COMBUSTÍVEL", "PEDÁGIO", "DIÁRIAS DE MOTORISTAS", "HOSPEDAGEM", "ALIMENTAÇÃO", "DESCARGA"}},
    {"DESPESAS COM VEÍCULOS", {"MANUTENÇÃO DE VEÍCULOS", "PNEUS", "LUBRIFICANTES", "LICENCIAMENTO E IPVA", "SEGURO DE VEÍCULOS", "LAVAGEM"}},
    {"DESPESAS COM PESSOAL", {"SALÁRIOS", "HORAS EXTRAS", "FÉRIAS", "13º SALÁRIO", "FGTS", "INSS PATRONAL"}},
    {"DESPESAS GERAIS", {"ENERGIA ELÉTRICA", "TELEFONE E INTERNET", "ALUGUEL", "MATERIAL DE EXPEDIENTE", "HONORÁRIOS CONTÁBEIS", "DESPESAS BANCÁRIAS"}}};
constexpr int customerSummary = 1; // CLIENTES: its posting accounts are customer accounts
// 4 + 8 + 16 = 28 accounts that only group others; from this index on, accountsOf() creates
// posting accounts.
constexpr int summaryCount = int(countOf(roots) + countOf(subgroups) + countOf(summaries));

class Generator
{
public:
    using Value = ScaleOutput::Value;

    // The fixed seed makes the same program draw the same rows again on the same starting data.
    Generator(ScaleOutput &out, QString alias) : m_out(out), m_alias(std::move(alias)), m_random(52816) {}

    void companies(qint64 count, qint64 accounts);
    void entities(qint64 count);
    void materials(qint64 count);
    // Writes what is pending and gives the new companies to the logins that see every company.
    void finish();

private:
    // Runs an Oracle-dialect statement on the database written to; `first` binds :FIRST.
    Query &query(const QString &sql, qint64 first = 0)
    {
        // One Query serves every statement of the generator, so the reference handed back holds
        // its result only until the next call; callers finish reading it first.
        m_query.close();
        m_query.setDatabaseName(m_alias);
        m_query.setSql(sql);
        if (m_query.params().count())
            m_query.setParam(QStringLiteral("FIRST"), double(first));
        return m_query;
    }
    // Gives 1 on an empty table. Rows still pending in the output are not in the table yet, so a
    // key must be read before the first row is written and then counted on by the caller.
    qint64 nextKey(const char *column, const char *table)
    {
        Query &max = query(QStringLiteral("SELECT NVL(MAX(%1), 0) + 1 FROM %2").arg(QLatin1String(column), QLatin1String(table)));
        max.open();
        return qint64(max.field(0).asFloat());
    }

    int below(int n) { return int(m_random() % unsigned(n)); }
    template<class T, size_t N>
    const T &pick(const T (&table)[N]) { return table[below(int(N))]; }
    bool chance(int percent) { return below(100) < percent; }
    qint64 flag(int percent) { return chance(percent) ? 1 : 0; }

    std::string digits(int n)
    {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += char('0' + below(10));
        return out;
    }

    // Brazilian tax ids with their check digits: modulo 11 over descending weights.
    static char checkDigit(const std::string &digits, const int *weights)
    {
        int sum = 0;
        for (size_t i = 0; i < digits.size(); ++i)
            sum += (digits[i] - '0') * weights[i];
        // Remainders 0 and 1 both give 0, since 11 - rest would be 11 or 10 and not fit in one
        // digit.
        const int rest = sum % 11;
        return char('0' + (rest < 2 ? 0 : 11 - rest));
    }

    std::string cpf()
    {
        static const int w1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
        static const int w2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
        std::string d = digits(9);
        // The second digit covers the first, so the order is fixed. 123456789 sums to 210 and gets
        // 0, then 1234567890 sums to 255 and gets 9: 123.456.789-09.
        d += checkDigit(d, w1);
        d += checkDigit(d, w2);
        return d.substr(0, 3) + '.' + d.substr(3, 3) + '.' + d.substr(6, 3) + '-' + d.substr(9, 2);
    }

    // root must have eight digits, or the cuts below fall in the wrong places; 0001 is the usual
    // branch number of a head office. Root 11222333 gives sums of 102 and 120, check digits 8 and
    // 1, and so 11.222.333/0001-81.
    std::string cnpj(const std::string &root)
    {
        static const int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        static const int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        std::string d = root + "0001";
        d += checkDigit(d, w1);
        d += checkDigit(d, w2);
        return d.substr(0, 2) + '.' + d.substr(2, 3) + '.' + d.substr(5, 3) + '/' + d.substr(8, 4) + '-' + d.substr(12, 2);
    }

    std::string date()
    {
        // The text takes 19 characters and its terminator, exactly the buffer. Days stop at 28 so
        // that every month has them; years run from 2010 to 2024.
        char out[20];
        std::snprintf(out, sizeof out, "%04d-%02d-%02d 00:00:00", 2010 + below(15), 1 + below(12), 1 + below(28));
        return out;
    }

    // The address columns ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, TELEFONE.
    void addAddress(std::vector<Value> &row)
    {
        // Seven values are appended, so the column lists of the callers must keep these columns
        // together and in this order. For a city with prefix 80 and area code 41 the last two look
        // like 80123-456 and (41) 3123-4567.
        const City &city = pick(cities);
        row.push_back(std::string(pick(streets)));
        row.push_back(std::to_string(10 + below(3000)));
        row.push_back(std::string(pick(districts)));
        row.push_back(std::string(city.name));
        row.push_back(std::string(city.uf));
        row.push_back(std::string(city.cepPrefix) + digits(3) + '-' + digits(3));
        row.push_back(std::string("(") + city.areaCode + ") 3" + digits(3) + '-' + digits(4));
    }

    std::string personName()
    {
        return std::string(pick(firstNames)) + ' ' + pick(surnames) + ' ' + pick(surnames);
    }

    struct Firm
    {
        std::string name;
        std::string tradeName;
    };

    Firm firm()
    {
        Firm f;
        f.tradeName = std::string(pick(businesses)) + ' ' + pick(surnames);
        // The legal name extends the trade name: LATICÍNIOS SILVA may become LATICÍNIOS SILVA &
        // COSTA LTDA, with the second surname in about 40 percent of cases.
        f.name = f.tradeName;
        if (chance(40))
            f.name += std::string(" & ") + pick(surnames);
        f.name += std::string(" ") + pick(legalForms);
        return f;
    }

    // Carried through the loop over companies: the output's numbers for the two account tables and
    // the next free account key, which keeps rising from one company to the next.
    struct Accounts
    {
        int account;
        int customer;
        qint64 key;
    };
    void accountsOf(Accounts &accounts, qint64 company, qint64 count);

    ScaleOutput &m_out;
    QString m_alias;
    // Set by companies() and read by finish() to tell new companies from old ones.
    qint64 m_firstCompany = 0;
    Query m_query;
    std::mt19937 m_random;
};

void Generator::companies(qint64 count, qint64 accounts)
{
    const qint64 first = m_firstCompany = nextKey("CODIGO_EMPRESA", "KORVA_FIS.EMPRESA");
    // Starts with the numbers already stored and grows with each new one, so no new company
    // repeats a CNPJ.
    QSet<QString> taken;
    Query &cnpjs = query(QStringLiteral("SELECT CNPJ FROM KORVA_FIS.EMPRESA"));
    for (cnpjs.open(); !cnpjs.eof(); cnpjs.next())
        taken.insert(cnpjs.field(0).asString());

    // Declared before the tables that refer to companies, because the PostgreSQL output sends
    // tables in the order of declaration.
    const int company = m_out.table("KORVA_FIS.EMPRESA", {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "NOME_FANTASIA", "CNPJ",
                                                          "INSCRICAO_ESTADUAL", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE",
                                                          "UF", "CEP", "TELEFONE", "ATIVA"});
    const int parameters = m_out.table("KORVA_VEN.PARAMETROS",
                                       {"CODIGO_EMPRESA", "UTILIZA_CTE", "VERSAO_LAYOUT_CTE", "MODELO_CTE",
                                        "IDENTIFICACAO_AMBIENTE_CTE", "SERIE_CTE", "IMPRIME_DACTE_CONFERENCIA",
                                        "OBRIGATORIO_MOTORISTA_CTE", "OBRIGATORIO_VEICULO_CTE", "DIAS_ALERTA_VECTO_SEGURO",
                                        "PERCENTUAL_TOLERANCIA_CARGA", "UTILIZA_CONTROLE_TEMPERATURA"});
    // Braced initializers run from left to right, so the account table is declared before the
    // customer table that refers to it.
    Accounts chart{m_out.table("KORVA_FIS.CONTA_CONTABIL", {"CODIGO_CONTA_CONTABIL", "CODIGO_EMPRESA", "CONTA",
                                                            "CLASSIFICACAO", "DESCRICAO", "CODIGO_CONTA_CONTABIL_PAI",
                                                            "NIVEL", "TIPO_CONTA", "NATUREZA", "ATIVA"}),
                   m_out.table("KORVA_FIS.CONTA_CONTABIL_CLIENTE", {"CODIGO_CONTA_CONTABIL"}),
                   nextKey("CODIGO_CONTA_CONTABIL", "KORVA_FIS.CONTA_CONTABIL")};
    std::vector<Value> row;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 code = first + i;
        const Firm f = firm();
        std::string id;
        do
            id = cnpj(digits(8));
        while (taken.contains(QString::fromStdString(id)));
        taken.insert(QString::fromStdString(id));
        // Five values here, seven from addAddress() and ATIVA last match the thirteen columns.
        row = {code, f.name, f.tradeName, id, digits(9)};
        addAddress(row);
        row.push_back(qint64(1));
        m_out.row(company, row);
        const qint64 environment = chance(80) ? 1 : 2;
        const qint64 series = 1 + below(9);
        const qint64 vehicle = flag(50);
        const double tolerance = below(11) / 10.0;
        m_out.row(parameters, {code, qint64(1), std::string("4.00"), std::string("57"), environment, series, qint64(0),
                               qint64(1), vehicle, qint64(30), tolerance, flag(20)});
        // The first companies take one account more until the remainder is used up: 10 accounts
        // for 3 companies make 4, 3 and 3.
        accountsOf(chart, code, accounts / count + (i < accounts % count ? 1 : 0));
    }
}

void Generator::finish()
{
    // The statement below reads the new companies from the table, so everything pending must
    // arrive first. A login qualifies when it has as many of the old companies as there are: with
    // three old ones, a login holding three gets the new ones and a login holding two does not.
    // With none, 0 equals 0 and all logins qualify.
    m_out.finish();
    // The logins that saw every company see the new ones too.
    query(QStringLiteral("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) "
                         "SELECT U.USUARIO, E.CODIGO_EMPRESA FROM KORVA.USUARIO U, KORVA_FIS.EMPRESA E "
                         "WHERE E.CODIGO_EMPRESA >= :FIRST "
                         "AND (SELECT COUNT(*) FROM KORVA.USUARIO_EMPRESA X "
                         "WHERE X.USUARIO = U.USUARIO AND X.CODIGO_EMPRESA < :FIRST) = "
                         "(SELECT COUNT(*) FROM KORVA_FIS.EMPRESA Y WHERE Y.CODIGO_EMPRESA < :FIRST)"),
          m_firstCompany)
        .execSql();
}

// Accounts in creation order: groups, subgroups, summary accounts, then posting accounts round
// robin over the summary accounts, so every parent exists before its children.
void Generator::accountsOf(Accounts &accounts, qint64 company, qint64 count)
{
    // Keys are consecutive, so account i of this company has key base + i, and a parent's key
    // follows from its index without a lookup.
    const qint64 base = accounts.key;
    const int nRoots = int(countOf(roots)), nSub = int(countOf(subgroups)), nSummary = int(countOf(summaries));
    for (qint64 i = 0; i < count; ++i) {
        int level, root, group = -1;
        std::string classification, description;
        // Stays 0 for the groups; keys start at 1, so 0 is free to mean no parent and is written
        // as NULL.
        qint64 parent = 0;
        if (i < nRoots) {
            level = 1;
            root = int(i);
            classification = std::to_string(root + 1);
            description = roots[root].name;
        } else if (i < nRoots + nSub) {
            // Indexes 4 to 11. Index 7 is sub 3: root 1, PASSIVO, and classification 2.2.
            const int sub = int(i) - nRoots;
            level = 2;
            root = sub / 2;
            parent = base + root;
            classification = std::to_string(root + 1) + '.' + std::to_string(sub % 2 + 1);
            description = subgroups[sub];
        } else {
            // Indexes 12 to 27 are the summary accounts themselves; from 28 on the remainder deals
            // posting accounts out to them in turn. Index 45 gives summary 1, CLIENTES, with code
            // 1.1.02, and as its second posting account it becomes 1.1.02.0002 under key base +
            // 13.
            const int summary = i < summaryCount ? int(i) - nRoots - nSub : int(i - summaryCount) % nSummary;
            const int sub = summary / 2;
            root = sub / 2;
            char code[32];
            std::snprintf(code, sizeof code, "%d.%d.%02d", root + 1, sub % 2 + 1, summary % 2 + 1);
            classification = code;
            if (i < summaryCount) {
                level = 3;
                parent = base + nRoots + sub;
                description = summaries[summary].name;
            } else {
                const qint64 posting = (i - summaryCount) / nSummary;
                const int names = int(countOf(summaries[summary].postings));
                level = 4;
                group = summary;
                parent = base + nRoots + nSub + summary;
                std::snprintf(code, sizeof code, ".%04lld", posting + 1);
                classification += code;
                description = summaries[summary].postings[posting % names];
                // After six names the list starts over with a number: posting 6 under
                // DISPONIBILIDADES is CAIXA GERAL 2.
                if (posting >= names)
                    description += ' ' + std::to_string(posting / names + 1);
            }
        }
        // CONTA combines company and position: the first account of company 7 is 7001. Numbers
        // stay distinct between companies up to 1000 accounts each. Only posting accounts, type A,
        // can be inactive, about 3 in 100 of them.
        m_out.row(accounts.account, {accounts.key, company, company * 1000 + i + 1, classification, description,
                                     parent ? Value(parent) : Value(), qint64(level), std::string(level == 4 ? "A" : "S"),
                                     std::string(roots[root].nature), qint64(level == 4 && chance(3) ? 0 : 1)});
        // Written after the account it refers to, with the same key, hence before the key moves
        // on.
        if (group == customerSummary)
            m_out.row(accounts.customer, {accounts.key});
        ++accounts.key;
    }
}

void Generator::entities(qint64 count)
{
    // The two keys are read separately because their highest values may differ.
    const qint64 firstId = nextKey("ID_ENTIDADE", "KORVA_VEN.ENTIDADE");
    const qint64 firstCode = nextKey("CODIGO_ENTIDADE", "KORVA_VEN.ENTIDADE");
    const int entity = m_out.table("KORVA_VEN.ENTIDADE", {"ID_ENTIDADE", "CODIGO_ENTIDADE", "NOME", "FANTASIA",
                                                          "TIPO_PESSOA", "CPF_CNPJ", "INSCRICAO_ESTADUAL", "ENDERECO",
                                                          "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "TELEFONE", "ATIVA",
                                                          "DATA_CADASTRO"});
    std::vector<Value> row;
    for (qint64 i = 0; i < count; ++i) {
        // About 30 percent are firms with a CNPJ; the others are people with a CPF, whose trade
        // name and state registration stay NULL. Both branches must supply seven values, as the
        // address columns come next.
        if (chance(30)) {
            const Firm f = firm();
            row = {firstId + i, firstCode + i, f.name, f.tradeName, std::string("J"), cnpj(digits(8)), digits(9)};
        } else {
            row = {firstId + i, firstCode + i, personName(), Value(), std::string("F"), cpf(), Value()};
        }
        addAddress(row);
        row.push_back(flag(95));
        row.push_back(date());
        m_out.row(entity, row);
    }
}

void Generator::materials(qint64 count)
{
    const qint64 first = nextKey("CODIGO_MATERIAL", "KORVA_MAT.MATERIAL");
    const int material = m_out.table("KORVA_MAT.MATERIAL", {"CODIGO_MATERIAL", "NOME", "UNIDADE", "NCM", "TIPO_MATERIAL", "ATIVO"});
    for (qint64 i = 0; i < count; ++i) {
        const Product &product = pick(products);
        std::string name = product.name;
        // Goods get a brand, two letters and a number from 10 to 999; services get a city.
        if (product.ncm) {
            name += std::string(" ") + pick(brands) + ' ' + char('A' + below(26)) + char('A' + below(26)) + ' '
                + std::to_string(10 + below(990));
        } else {
            name += std::string(" - ") + pick(cities).name;
        }
        m_out.row(material, {first + i, name, std::string(product.unit), product.ncm ? Value(std::string(product.ncm)) : Value(),
                             std::string(product.ncm ? "M" : "S"), flag(97)});
    }
}

} // namespace

ScaleData::Counts ScaleData::plan(double scale)
{
    const auto scaled = [scale](double atOne) { return qint64(std::llround(atOne * scale)); };
    Counts c;
    // At least one company, since the accounts are handed out by company and would otherwise be
    // lost. Scale 0.0001 plans 1 company, 20 entities, 100 materials and 10 accounts.
    c.companies = std::max<qint64>(1, scaled(1000));
    c.entities = scaled(200000);
    c.materials = scaled(1000000);
    c.accounts = scaled(100000);
    return c;
}

void ScaleData::history(const QString &path, qint64 company, qint64 count)
{
    // Ten entries, one history row each: the loop below relies on that number when it derives
    // save, position and column from i.
    static const char *const columns[][2] = {
        {"SERIE_CTE", "Série"}, {"DIAS_ALERTA_VECTO_SEGURO", "Gerar alerta a partir de"},
        {"IMPRIME_DACTE_CONFERENCIA", "Imprime DACTE de Conferência"}, {"IDENTIFICACAO_AMBIENTE_CTE", "Identificação Ambiente"},
        {"PERCENTUAL_TOLERANCIA_CARGA", "Tolarância Carga sobre Capacidade"}, {"OBRIGATORIO_MOTORISTA_CTE", "Motorista"},
        {"OBRIGATORIO_VEICULO_CTE", "Veículo"}, {"VALIDA_CND_TRANSPORTADORA", "Valida CND"},
        {"RETIRAR_CABECALHO_CARTA_FRETE", "Retirar cabeçalho"}, {"CTE_OBSERVACAO", "Observação"}};
    static const char *const users[] = {"DEMO", "FILIAL", "MSILVA", "FOLIVEIRA"};
    const std::shared_ptr<Connection> connection = Connection::open(ConnectionSettings::sqliteFile(path));
    auto &sqlite = static_cast<SqliteConnection &>(*connection);
    sqlite.startTransaction();
    try {
        SqliteStatement last(sqlite.handle(), "SELECT LAST_VALUE FROM ORA_SEQUENCE WHERE NAME = 'KORVA_VEN.SQ_HISTORICO_PARAMETROS'");
        // Continues after the last number the sequence gave; without a row for it, numbering
        // starts at 1.
        const qint64 first = last.step() ? last.integer(0) + 1 : 1;
        // Rounds up, so an incomplete save counts too: 25 rows make 3 saves.
        const qint64 saves = (count + 9) / 10;
        SqliteStatement insert(sqlite.handle(),
                               "INSERT INTO \"KORVA_VEN.HISTORICO_PARAMETROS\" (ID_HISTORICO_PARAMETROS, ORDEM, "
                               "CODIGO_EMPRESA, TABELA, CHAVE, CAMPO, DESCRICAO_CAMPO, VALOR_ANTERIOR, VALOR_NOVO, TEXTO_ANTERIOR, "
                               "TEXTO_NOVO, USUARIO, DATA_HORA, ACAO) VALUES (?1, ?10, ?2, 'KORVA_VEN.PARAMETROS', ?3, ?4, ?5, ?6, "
                               "?7, ?6, ?7, ?8, ?9, 'Gravar')");
        const QDateTime now = QDateTime::currentDateTime();
        for (qint64 i = 0; i < count; ++i) {
            const auto &column = columns[i % 10];
            const QString key = QString::number(company);
            // Ten rows in succession share one id and user and are numbered 1 to 10. Row i = 23
            // belongs to id first + 2, has position 4, the fourth column and the third user, and
            // changes the value from 2 to 3.
            insert.bindInteger(1, first + i / 10)
                .bindInteger(10, i % 10 + 1)
                .bindInteger(2, company)
                .bindText(3, key)
                .bindText(4, std::string_view(column[0]))
                .bindText(5, std::string_view(column[1]))
                .bindText(6, QString::number(i % 7))
                .bindText(7, QString::number(i % 7 + 1))
                .bindText(8, std::string_view(users[(i / 10) % 4]))
                .bindText(9, now.addSecs(-60 * ((count - i) / 10)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                .run();
        }
        // Moves the sequence to the last id used, so that the next one drawn from it does not
        // collide. With a count of 0 the value stays as it was.
        SqliteStatement advance(sqlite.handle(),
                                "UPDATE ORA_SEQUENCE SET LAST_VALUE = ?1 WHERE NAME = 'KORVA_VEN.SQ_HISTORICO_PARAMETROS'");
        advance.bindInteger(1, first + saves - 1).run();
        sqlite.commit();
    } catch (...) {
        sqlite.rollback();
        throw;
    }
}

ScaleData::Counts ScaleData::generate(const QString &path, double scale)
{
    const Counts counts = plan(scale);
    Database database;
    // The generator's queries find this database by its alias, and so read inside the same
    // transaction as the writes.
    database.setAliasName(QStringLiteral("KORVA_SCALE_DATA"));
    database.setConnectionSettings(ConnectionSettings::parse(path));
    database.open();
    const std::unique_ptr<ScaleOutput> out = ScaleOutput::on(database.connection());
    database.startTransaction();
    try {
        Generator generator(*out, database.aliasName());
        generator.companies(counts.companies, counts.accounts);
        generator.entities(counts.entities);
        generator.materials(counts.materials);
        generator.finish();
        // Comes after finish(), so the pending rows and the logins' new companies are part of the
        // same transaction; a failure anywhere above undoes them all.
        database.commit();
    } catch (...) {
        database.rollback();
        throw;
    }
    return counts;
}

std::unique_ptr<ScaleOutput> ScaleOutput::on(Connection &connection)
{
    // The engine decides the cast: whatever is not PostgreSQL is treated as SQLite. The PostgreSQL
    // output keeps a reference, so the connection must outlive it.
    if (connection.engine() == Connection::Engine::PostgreSql)
        return std::make_unique<PostgreSqlScaleOutput>(static_cast<PostgreSqlConnection &>(connection));
    return std::make_unique<SqliteScaleOutput>(static_cast<SqliteConnection &>(connection));
}
