// SPDX-License-Identifier: MIT
#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "DetailEnablingRules.h"
#include "DetailPageBuilder.h"
#include "FtpConnectionTest.h"
#include "RateKeyFilter.h"
#include "framework/C_DetailGrid5.h"
#include "framework/NamedChild.h"

#include <map>
#include <utility>
#include <memory>

class DBEdit;
class DetailCodeFields;
class DBGrid;
class DBLookupComboBox;
class QTabWidget;
class TF_ParametrosTransportadora;
class TF_ParametrosTransportadoraDetalheCategoriaFrota;
class TF_ParametrosTransportadoraDetalheContaDespesa;
class TF_ParametrosTransportadoraDetalheTarifas;
class TF_ParametrosTransportesDocumentos;
class TF_TabelaImpostos;

// "Detalhes de Transportes": one company's transport settings on its list screen's datasets.
// The company list above ten pages. DetailPageBuilder builds the pages, frames, controls and list
// grids from DetailPageTable and DetailQueryTable; the screen holds its own queries (from
// DetailQueryTable), the opening and saving sequences and the commands.
class TF_ParametroTransportadoraDetalhe : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TF_ParametroTransportadoraDetalhe(TF_ParametrosTransportadora *owner);
    ~TF_ParametroTransportadoraDetalhe() override;

    using Command = void (TF_ParametroTransportadoraDetalhe::*)();
    // The command of a button of the page or list tables. A button without one is a fault of
    // those tables, refused (std::logic_error) while the screen is built, never at a click.
    static Command commandFor(const QString &button);

    DBLookupComboBox *DBLookupComboBox1;
    QTabWidget *pgcParametros;
    // "Copiar de outra empresa" on the tool bar.
    QToolButton *B_CopiaEmpresa;
    Query Q_Empresa;
    DataSource DS_Empresa;

    // The screen's queries and their data sources by name (Q_TipoDespesa, qryUsuario, ...).
    Query *query(const QString &name) const;
    DataSource *dataSource(const QString &name) const;
    // A page control by name (pgcParametros, pgcCTe, pgImpostos, PageControl2, ...).
    QTabWidget *pageControl(const QString &name) const;
    // The grid of a list by its name (grdUsuarioDBTableView1, cxGridDBDocumentos, ...).
    DBGrid *grid(const QString &name) const;
    // The data edit bound to a column of MainTable, if the screen has one.
    DBEdit *editFor(const QString &column) const { return m_pages.editFor(column); }
    // A control of the screen by name; a name it does not have is refused naming it.
    template<class T> T *child(const QString &name) const { return ::child<T>(*this, name); }

    void FormShow() override;
    bool FormClose() override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    void B_SairClick() override;
    // Saves the parameters row and, in the same transaction, the integration settings when
    // they are being edited; a new row also gets its modify-only columns and its integration row.
    void Grava() override;
    bool hasUnsavedChanges() override;
    void discardChanges() override;
    // The company chosen in the list becomes the new row's company.
    void DBLookupComboBox1CloseUp();
    void pgcParametrosChange();
    void tbsImpostosShow();
    // Save and keep editing: the row exists, with its company, before a list of the screen
    // writes rows of other tables for that company.
    void gravaEContinua();
    // The company of the last new row saved since the last call; null when none was.
    QVariant takeEmpresaInserida() { return std::exchange(m_empresaInserida, {}); }

    // The tax table dialog, created with the screen.
    TF_TabelaImpostos *F_TabelaImpostos() const { return m_tabelaImpostos.get(); }
    // The row dialogs of the own-fleet category and declaration model lists, created with the screen.
    TF_ParametrosTransportadoraDetalheCategoriaFrota *F_ParametrosTransportadoraDetalheCategoriaFrota() const
    {
        return m_categoriaFrota.get();
    }
    TF_ParametrosTransportesDocumentos *F_ParametrosTransportesDocumentos() const { return m_documentos.get(); }
    // The row dialogs of the tariff and trip expense account lists.
    TF_ParametrosTransportadoraDetalheTarifas *F_ParametrosTransportadoraDetalheTarifas() const { return m_tarifas.get(); }
    TF_ParametrosTransportadoraDetalheContaDespesa *F_ParametrosTransportadoraDetalheContaDespesa() const
    {
        return m_contaDespesa.get();
    }
    // Closes and opens the screen's queries named, with the company as their parameter.
    void reabre(std::initializer_list<const char *> names, const QVariant &company);

    // Steps of the opening sequence, in the order FormShow runs them.
    void formataAliquotas();
    void abreEmpresas();
    void abreListasUsuarios();
    void selecionaPrimeirasPaginas();
    void aplicaTributacaoCartaFrete();
    void abreListasEmpresa();
    void AtualizaGrupoDocumentos();
    // The contract and stay models follow the group just chosen.
    void cmbGrupoDocumentosCloseUp();
    void AtualizaSeguroMotorista();
    void AtualizaFechamentoAutomatico();
    void verificaCSTsDespesaSeguro();
    void abreContasDespesa();
    void abreIntegracao();
    void abrePermissoesAba();
    void abreDeducaoComissao();
    void aplicaRegraTemperatura();
    // "Testar Conexão" of page "Integração".
    void SpeedButton1Click();
    // Locks or frees a rate edit: white when editable, button face when locked.
    static void liberaEdicao(DBEdit *edit, bool editable);
    // "Campos de Substituição" of page "Observações Gerais" (also F3 in the observation text).
    void bAdicionaVariavelDadosClick();
    // "Abrir Cadastro IRRF", "INSS" and "SEST" (also a double click on their tax tables).
    void btnCadastroIRRFClick();
    void btnCadastroINSSClick();
    void btnCadastroSESTClick();
    // Chooses another company and copies the settings chosen into the row being edited.
    void B_CopiaEmpresaClick();
    // "Aplicar a várias empresas…": saves the row, then writes settings of it into other companies.
    void B_AplicaEmpresasClick();
    QToolButton *B_AplicaEmpresas;
    // "Exportar configurações…" (this company's, as stored) and "Importar configurações…" (from a
    // package into the row being edited; the user saves as usual).
    void B_ExportaConfiguracoesClick();
    void B_ImportaConfiguracoesClick();
    QToolButton *B_ExportaConfiguracoes;
    QToolButton *B_ImportaConfiguracoes;
    // The integration settings of the row (the list screen's MainTable2).
    Query &integracao() const;
    // The rows of `company` in the lists named are added to this company's lists when the
    // parameters row is next saved (inside its transaction); until then nothing is written.
    void copiaListas(double company, const QStringList &queries);
    // The next save records its entries as `action` (a settings package's import) and, inside
    // its transaction, runs `addRows`, which adds rows to the lists named; a failed save keeps
    // both for the next one.
    void importaNaGravacao(const QString &action, const QStringList &lists, std::function<void()> addRows);
    // The action the next save's history entries name instead of "Gravar".
    void nomeiaGravacao(const QString &action);
    // "Histórico" (Ctrl+H): the company's change history.
    void B_HistoricoClick();
    QToolButton *B_Historico;

private:
    // Stores MainTable2 (the integration settings) in a transaction of its own.
    void GravaIntegracao();
    // Inside the save's transaction, after MainTable was applied.
    void gravaComLinha();
    bool integracaoEmEdicao() const;
    // Opens the contract and stay model lists on a document group's models, "Nenhum" first.
    void abreModelosDoGrupo(const QVariant &group);
    void buildSubRecordLists();
    // The company list: read-only on the button face, or editable on white.
    void travaEmpresa(bool locked);
    DBEdit *edit(const char *name) const;
    void buildQueries();
    // The button runs its command (commandFor).
    void connectCommand(QToolButton *button);
    // The key filter of the rate edits, the enabling rules and the substitution key.
    void ligaAcoes();
    // The tax table of the type in `column`, for the server's year; then the page's tax tables
    // are read again, since the dialog may have changed bands of any type.
    void abreTabelaImpostos(const char *column);
    // The copies of copiaListas, inside the save's transaction: each list is first read again,
    // so that a save that is retried adds every row once.
    void copiaListasPendentes();
    // After a failed save the lists show again what the database holds.
    void reabreListasCopiadas();

    TF_ParametrosTransportadora *m_list;
    DetailEnablingRules m_regras;
    // The key press handler of the eight rate edits of page "Empresa".
    RateKeyFilter m_teclasAliquota;
    std::unique_ptr<TF_TabelaImpostos> m_tabelaImpostos;
    DetailCodeFields *m_codeFields;
    FtpConnectionTest m_ftpTest{this};
    // The save in progress writes a new row (its integration row follows it).
    bool m_gravandoLinhaNova = false;
    QVariant m_empresaInserida;
    // Lists to copy at the next save: list query -> the company copied from.
    std::map<QString, double> m_listasACopiar;
    // What the next save's history entries say, when not "Gravar" (an import, an application to
    // several companies); cleared by a save that succeeds.
    QString m_acaoGravacao;
    QStringList m_listasImportadas;
    std::function<void()> m_linhasImportadas;
    // The company the screen's values were copied from since the last save ("03 – Nome"), for
    // the history; empty when nothing was copied.
    QString m_copiadoDe;
    std::map<QString, std::unique_ptr<Query>> m_queries;
    std::map<QString, std::unique_ptr<DataSource>> m_dataSources;
    DetailPageBuilder m_pages;
    // After the queries and data sources they are bound to, so that they go first.
    std::unique_ptr<TF_ParametrosTransportadoraDetalheCategoriaFrota> m_categoriaFrota;
    std::unique_ptr<TF_ParametrosTransportesDocumentos> m_documentos;
    std::unique_ptr<TF_ParametrosTransportadoraDetalheTarifas> m_tarifas;
    std::unique_ptr<TF_ParametrosTransportadoraDetalheContaDespesa> m_contaDespesa;
};
