// SPDX-License-Identifier: MIT
#pragma once

#include "db/DataSource.h"
#include "support/ScratchDatabase.h"
#include "widgets/ExceptionGuard.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QtTest>

// A scratch database with a small parameters table, an open query over it ("parameters",
// cached updates, so edits stay in memory), a list query for lookups, and the errors that
// reached the application-wide handler. Also a window to put controls in, with a plain edit
// after them to take the focus.
class WidgetFixture
{
public:
    WidgetFixture()
    {
        db.script(QStringLiteral(
            "CREATE TABLE PARAMETROS (CODIGO_EMPRESA NUMBER PRIMARY KEY, NOME VARCHAR2(40), VALOR NUMBER, "
            "ATIVO NUMBER, PORTA_PADRAO NUMBER, TIPO NUMBER, OBSERVACAO VARCHAR2(400), SENHA VARCHAR2(20));"
            "INSERT INTO PARAMETROS VALUES (1, 'Transportes Alfa', 1234.5, 1, 0, 1, 'Primeira linha', 'segredo');"
            "INSERT INTO PARAMETROS VALUES (2, 'Beta Logística', NULL, 0, 1, 2, NULL, NULL);"
            "INSERT INTO PARAMETROS VALUES (3, 'Gama Cargas', 10, 7, NULL, 0, 'Outra', NULL);"
            "CREATE TABLE EMPRESA (CODIGO_EMPRESA NUMBER PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60));"
            "INSERT INTO EMPRESA VALUES (1, 'Transportes Alfa');"
            "INSERT INTO EMPRESA VALUES (2, 'Beta Logística');"
            "INSERT INTO EMPRESA VALUES (3, 'Gama Cargas');"));
        parameters.setDatabaseName(QStringLiteral("Data_Base"));
        parameters.setSql(QStringLiteral("select * from parametros order by codigo_empresa"));
        parameters.setCachedUpdates(true);
        parameters.open();
        source.setDataSet(&parameters);
        list.setDatabaseName(QStringLiteral("Data_Base"));
        listSource.setDataSet(&list);
        ExceptionGuard::setHandler([this](QObject *, const std::exception &e) { errors << QString::fromUtf8(e.what()); });
        window.setLayout(new QVBoxLayout);
    }

    ~WidgetFixture() { ExceptionGuard::setHandler({}); }

    void openList(const QString &sql)
    {
        list.close();
        list.setSql(sql);
        list.open();
    }

    // Adds the control, then the edit that follows it in tab order, and shows the window.
    template<class Control>
    Control *place(Control *control)
    {
        window.layout()->addWidget(control);
        window.layout()->addWidget(next);
        window.show();
        window.activateWindow();
        return control;
    }

    Field &field(const char *name) { return parameters.fieldByName(QString::fromLatin1(name)); }

    ScratchDatabase db;
    Query parameters;
    DataSource source;
    Query list;
    DataSource listSource;
    QStringList errors;
    QWidget window;
    QLineEdit *next = new QLineEdit(&window);
};
