// SPDX-License-Identifier: MIT
#pragma once

#include "db/Params.h"

#include <QDateTime>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <memory>

class Query;
class QWidget;

// Small questions every screen asks the database, each with a query of its own on "Data_Base",
// and two helpers beside them.

// The company's name in upper case; "<Todas>" for 0 or less.
QString NomeEmpresa(double Codigo);
// The current company's logo; a null pixmap when there is none or anything fails.
QPixmap LogotipoEmpresa();
// One column of the row whose key equals Valor (bound as text); Null when there is none.
// Tabela, Campo, Chave and Condicao are trusted text built by the caller's own code.
QVariant BuscaCampo(const QString &Tabela, const QString &Campo, const QString &Chave, const QString &Condicao,
                    const QVariant &Valor);
// Several columns of that row as a parameter list (values as text), or none.
std::unique_ptr<Params> BuscaRegistro(const QString &Tabela, const QString &Campos, const QString &Chave,
                                      const QString &Condicao, const QVariant &Valor);
QVariant EmpresaAtual();
// Next value of a sequence named by the program; any failure reads "Sequence <name> não existe!".
double ProximaSequencia(const QString &Nome);
// Makes the edits of a container read-only (or not) and enables (or disables) its other inputs.
void HabilitaControles(QWidget *Container, bool Habilita);
QDateTime DataHoraServidor();
// Whether the current row of a query has changes worth saving.
bool RegistroAlterado(Query *Query);
int EntidadeAtiva(double IdEntidade);
// Reads the host's hand-over rows ("*BDE*NAME") as NAME=VALUE lines and deletes them.
void SincronizaParametros(QString &Texto);
QVariant IIf(const QVariant &Condicao, const QVariant &SeVerdadeiro, const QVariant &SeFalso);
