// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonDocument>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class Query;

// The kind of JSON value a property of the boleto-registration interface takes.
enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One mapping entry: the data-set column that feeds a JSON property (empty when none does),
// the property's name and its kind.
class TDeDadosParaJSON
{
public:
    TDeDadosParaJSON(QString ANomeColunaDataSet, QString ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : m_nomeColunaDataSet(std::move(ANomeColunaDataSet)), m_nomeColunaAPI(std::move(ANomeColunaAPI)),
          m_tipoDoCampoJSON(ATipoDoCampoJSon) {}

    const QString &NomeColunaDataSet() const { return m_nomeColunaDataSet; }
    void setNomeColunaDataSet(const QString &value) { m_nomeColunaDataSet = value; }
    const QString &NomeColunaAPI() const { return m_nomeColunaAPI; }
    void setNomeColunaAPI(const QString &value) { m_nomeColunaAPI = value; }
    TJSONTipoCampo TipoDoCampoJSON() const { return m_tipoDoCampoJSON; }
    void setTipoDoCampoJSON(TJSONTipoCampo value) { m_tipoDoCampoJSON = value; }

private:
    QString m_nomeColunaDataSet;
    QString m_nomeColunaAPI;
    TJSONTipoCampo m_tipoDoCampoJSON;
};

// A mapping table: its items in order, each a text paired with the entry it owns.
using TabelaCamposJSON = std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>>;

// The five tables, from the module's load to its unload. The first two are keyed by the
// data-set column; the other three by the JSON property, their entries holding only the kind.
extern TabelaCamposJSON *CamposTitulo;
extern TabelaCamposJSON *CamposImpressao;
extern TabelaCamposJSON *CamposCedente;
extern TabelaCamposJSON *CamposConta;
extern TabelaCamposJSON *CamposConvenio;

// Builds the five tables in the order above.
void buildJsonTables();
// Frees them in the same order, each entry with its table, and clears every reference.
void freeJsonTables();

// The JSON object of a data set's current row, by a table keyed by the data-set column
// (CamposTitulo, CamposImpressao): one property per entry whose column holds a value, in the
// entry's kind. Texts of date columns and dates are ISO dates (with the time of day when it is
// not midnight; always for tpDateTime); money is rounded to two decimals; an on/off number is
// a boolean. Entries without a column and null columns are left out. A column the row lacks,
// or a value that is not of its kind, is refused naming the column.
QJsonDocument rowToJson(const Query &row, const TabelaCamposJSON &table);
