// SPDX-License-Identifier: MIT
#include "UDeDadosParaJSON.h"
#include "core/KorvaException.h"
#include "db/Query.h"

#include <QJsonObject>
#include <cmath>
#include <iterator>

// Turns a data-set row into a JSON object, steered by mapping tables that sit behind these global
// pointers. buildJsonTables copies the constant rows below into heap tables. rowToJson then walks
// the table it is given, looks each column up in the row and passes the field to jsonValue, which
// converts it by kind or ends in refuse, which throws. The pointers are null before the build and
// again after freeJsonTables, so a table may be dereferenced only between the two. They are plain
// globals without a lock, so building and freeing must not overlap with their use.
TabelaCamposJSON *CamposTitulo = nullptr;
TabelaCamposJSON *CamposImpressao = nullptr;
TabelaCamposJSON *CamposCedente = nullptr;
TabelaCamposJSON *CamposConta = nullptr;
TabelaCamposJSON *CamposConvenio = nullptr;

namespace {

using enum TJSONTipoCampo;

// A row for byColumn. Two or more rows may have an empty column, so the text in the built table is
// not a unique key; the property name is what tells such entries apart.
struct ColumnMapping
{
    const char *column; // also the item's text; empty when no column feeds the property
    const char *property;
    TJSONTipoCampo kind;
};

// The boleto (title) and its payer.
const ColumnMapping titulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
};

// A single row, yet still an array, because byColumn takes its rows by array reference. With
// tpInteger a value of 2.0 goes out as 2, while 2.5 is refused.
const ColumnMapping impressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
};

struct PropertyKind
{
    const char *property; // the item's text; the entry keeps empty names
    TJSONTipoCampo kind;
};

// The payee.
const PropertyKind cedente[] = {
    {"CedenteRazaoSocial", tpString}, {"CedenteNomeFantasia", tpString}, {"CedenteCPFCNPJ", tpString},
    {"CedenteEnderecoLogradouro", tpString}, {"CedenteEnderecoNumero", tpString}, {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro", tpString}, {"CedenteEnderecoCEP", tpString}, {"CedenteEnderecoCidadeIBGE", tpString},
    {"CedenteTelefone", tpString}, {"CedenteEmail", tpString},
};

// The bank account.
const PropertyKind conta[] = {
    {"ContaCodigoBanco", tpString}, {"ContaAgencia", tpString}, {"ContaAgenciaDV", tpString},
    {"ContaNumero", tpString}, {"ContaNumeroDV", tpString}, {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString}, {"ContaCodigoEmpresa", tpString}, {"ContaValidacaoAtiva", tpBoolean},
    {"ContaImpressaoAtualizada", tpBoolean},
};

// The collection agreement with the bank.
const PropertyKind convenio[] = {
    {"ConvenioNumero", tpString}, {"ConvenioDescricao", tpString}, {"ConvenioCarteira", tpString},
    {"ConvenioEspecie", tpString}, {"ConvenioPadraoCNAB", tpString}, {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString}, {"ConvenioUtilizaVan", tpBoolean}, {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger}, {"ConvenioApiId", tpString}, {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString}, {"ConvenioEstacao", tpString}, {"ConvenioNossoNumeroBanco", tpBoolean},
};

// N is deduced from the array, so a row added to a mapping needs no count changed elsewhere. The
// caller owns the returned table; here that is one of the globals, which freeJsonTables deletes.
template<size_t N>
TabelaCamposJSON *byColumn(const ColumnMapping (&mappings)[N])
{
    auto *table = new TabelaCamposJSON;
    for (const ColumnMapping &m : mappings)
        table->emplace_back(QString::fromUtf8(m.column),
                            std::make_unique<TDeDadosParaJSON>(QString::fromUtf8(m.column), QString::fromUtf8(m.property), m.kind));
    return table;
}

// Both names inside the entry stay empty and the property survives only as the item's text. As
// rowToJson skips entries without a column, a table built here would give it an empty object.
template<size_t N>
TabelaCamposJSON *byProperty(const PropertyKind (&kinds)[N])
{
    auto *table = new TabelaCamposJSON;
    for (const PropertyKind &k : kinds)
        table->emplace_back(QString::fromUtf8(k.property), std::make_unique<TDeDadosParaJSON>(QString(), QString(), k.kind));
    return table;
}

// Must stay noreturn: jsonValue relies on it in the tpBoolean case, where control would otherwise
// run on into tpDate.
[[noreturn]] void refuse(const Field &field, const char *kind)
{
    // The three texts go into one arg call, which replaces the markers in a single pass. With
    // chained calls, a value that itself contains "%2" would be taken for a marker.
    throw KorvaException(QStringLiteral("O valor '%1' da coluna %2 não é %3.").arg(field.value().toString(), field.fieldName(),
                                                                                    QString::fromUtf8(kind)));
}

// Also takes text that reads as a number in the C locale: "12.5" gives 12.5, whereas "12,5" is
// refused.
double number(const Field &field)
{
    bool ok = false;
    const double value = field.value().toDouble(&ok);
    // The text "nan" converts successfully, so the ok flag is not enough. JSON has no notation for
    // NaN or infinity, and the rounding done by the callers needs a finite value.
    if (!ok || !std::isfinite(value))
        refuse(field, "um número");
    return value;
}

QDateTime dateTime(const Field &field)
{
    const QDateTime value = field.value().toDateTime();
    // The type is tested on the field's own value because QVariant would also convert a text such
    // as "2024-03-05". Only a genuine date-time passes; text that merely looks like one is
    // refused.
    if (field.value().typeId() != QMetaType::QDateTime || !value.isValid())
        refuse(field, "uma data");
    return value;
}

// Writes neither a zone offset nor milliseconds, so the reader gets the value's own clock time:
// 14:30 on 5 March 2024 becomes 2024-03-05T14:30:00, or 2024-03-05 without the time.
QString isoDate(const QDateTime &value, bool withTime)
{
    return value.toString(withTime ? QStringLiteral("yyyy-MM-ddTHH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
}

// Expects a field that is not null, which rowToJson checks beforehand. Each kind either returns a
// value or throws through refuse, so a bad value never ends up as a silent default.
QJsonValue jsonValue(const Field &field, TJSONTipoCampo kind)
{
    const QVariant value = field.value();
    switch (kind) {
    case tpString:
        // Dates and doubles are picked out before the general toString so that their text has a
        // fixed form. A date-time at exactly midnight counts as a plain date and loses its time
        // part.
        if (value.typeId() == QMetaType::QDateTime)
            return isoDate(value.toDateTime(), value.toDateTime().time() != QTime(0, 0));
        // The 'f' format rules out exponents and the shortest precision adds no padding: 1234567.0
        // becomes "1234567" and 0.1 stays "0.1".
        if (value.typeId() == QMetaType::Double)
            return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        return value.toString();
    case tpNumeric:
        return number(field);
    case tpInteger: {
        const double n = number(field);
        // Fractions are refused instead of cut off, as the cast below would turn 5.9 into 5
        // without notice.
        if (n != std::trunc(n))
            refuse(field, "um número inteiro");
        return qint64(n);
    }
    case tpBoolean:
        if (value.typeId() == QMetaType::Bool)
            return value.toBool();
        // A value that is not a bool goes through number, so the text "1" is true as well, while 2
        // reaches the refusal below.
        if (const double n = number(field); n == 0 || n == 1)
            return n == 1;
        refuse(field, "0 ou 1");
    case tpDate:
        return isoDate(dateTime(field), false);
    case tpDateTime:
        return isoDate(dateTime(field), true);
    case tpMoney:
        // Rounds in whole hundredths, halves away from zero, then scales back: 12.346 becomes
        // 1234.6, then 1235, then 12.35. A negative amount mirrors this, -12.346 giving -12.35.
        return double(std::llround(number(field) * 100)) / 100;
    }
    // Holds only while the switch has a case for every kind. A new TJSONTipoCampo value needs its
    // own case, since reaching this point is undefined behaviour.
    Q_UNREACHABLE();
}

} // namespace

// Assigns the globals without looking at what they hold, so a rebuild has to go through
// freeJsonTables first or the previous tables would be lost.
void buildJsonTables()
{
    CamposTitulo = byColumn(titulo);
    CamposImpressao = byColumn(impressao);
    CamposCedente = byProperty(cedente);
    CamposConta = byProperty(conta);
    CamposConvenio = byProperty(convenio);
}

void freeJsonTables()
{
    // An entry's destructor cannot fail, so every entry of every table is freed.
    for (TabelaCamposJSON **table : {&CamposTitulo, &CamposImpressao, &CamposCedente, &CamposConta, &CamposConvenio}) {
        // The test is for the clear call, as deleting a null pointer is harmless anyway. It also
        // lets the function run before any build or a second time without effect.
        if (*table)
            (*table)->clear();
        // The global is set to null before the old table is deleted, so it never points at freed
        // memory.
        delete std::exchange(*table, nullptr);
    }
}

// Builds the object locally, so a refusal at any entry leaves the caller with an exception and no
// partial document. Entries that share a property name overwrite one another in table order, the
// last value winning.
QJsonDocument rowToJson(const Query &row, const TabelaCamposJSON &table)
{
    QJsonObject object;
    for (const auto &[text, entry] : table) {
        // The column is read from the entry, not from the item's text, so setNomeColunaDataSet on
        // an entry changes what is looked up even though the text beside it stays as it was.
        if (entry->NomeColunaDataSet().isEmpty())
            continue;
        const Field *field = row.findField(entry->NomeColunaDataSet());
        // A column the query did not select is an error, unlike a null in a column that is there:
        // with VALOR null the object merely lacks TituloValor, but with VALOR absent the whole row
        // is refused.
        if (!field)
            throw KorvaException(QStringLiteral("A coluna %1 não está nos dados do boleto.").arg(entry->NomeColunaDataSet()));
        if (!field->isNull())
            object.insert(entry->NomeColunaAPI(), jsonValue(*field, entry->TipoDoCampoJSON()));
    }
    return QJsonDocument(object);
}
