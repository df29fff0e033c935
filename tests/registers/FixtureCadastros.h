// The registers' fixture: a throwaway database with the host schema, the year 2024 in CADCLI and
// one entity; every message, question and database rejection recorded by one prompter.
#pragma once

#include "core/TratadorErros.h"
#include "support/RecordingPrompter.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace tcepe::testing {

class FixtureCadastros : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.runFile(QStringLiteral("host/schema.sql"));
        db.run(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', '1');\n"
                              "INSERT INTO CADCLI (MEXER, CLNT1, EST, EMPRESA) VALUES ('2024', 'PREFEITURA', 'PE', 1);\n"));
        tratador.instalar();
    }

    db::Connection &conn() { return db.connection(); }

    // Texts of every message recorded since the last call.
    QStringList mensagens()
    {
        QStringList r;
        for (const Mensagem &m : prompter.mensagens)
            r << m.texto;
        prompter.mensagens.clear();
        return r;
    }

    std::int64_t conta(const QString &sql, const db::Params &params = {})
    {
        return conn().scalar(sql, params).intOr(-1);
    }

    // The first column of every row, as text.
    QStringList coluna(const QString &sql, const db::Params &params = {})
    {
        QStringList r;
        for (const db::Row &l : conn().query(sql, params))
            r << l[0].toString();
        return r;
    }

    // A trigger that refuses rows of `tabela` whose `coluna` holds `valor` (on insert, update
    // or delete): the database's own rejection, as a host constraint would give it.
    void recusa(const QString &tabela, const QString &coluna, const QString &valor)
    {
        ++recusas_;
        db.run(QStringLiteral("CREATE EXCEPTION E_RECUSA_%4 'recusado pelo teste';\n"
                              "SET TERM ^ ;\n"
                              "CREATE TRIGGER RECUSA_%4 FOR %1 BEFORE INSERT OR UPDATE OR DELETE AS BEGIN\n"
                              "  IF ((DELETING AND OLD.%2 = '%3') OR (NOT DELETING AND NEW.%2 = '%3')) THEN\n"
                              "    EXCEPTION E_RECUSA_%4;\n"
                              "END^\n"
                              "SET TERM ; ^\n")
                   .arg(tabela, coluna, valor)
                   .arg(recusas_));
    }

    int recusas_ = 0;
    TempDatabase db;
    RecordingPrompter prompter;
    TratadorErros tratador{prompter};
};

inline void escolhe(QComboBox *combo, const QString &codigo)
{
    combo->setCurrentIndex(combo->findData(codigo));
}

// The code column of every row of a grid's model, in order.
template <typename Modelo> QStringList codigos(Modelo *m, const QString &coluna = QStringLiteral("CODIGO"))
{
    QStringList r;
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->valor(i, coluna).toString();
    return r;
}

// Runs `acao` on the next modal window once it is shown (a picker, a message box).
template <typename Acao> void naProximaModal(Acao acao)
{
    QTimer::singleShot(0, [acao] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        acao(w);
    });
}

} // namespace tcepe::testing
