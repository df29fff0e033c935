// Helpers of the sample-installation tests: building one in a throwaway folder, reading whole
// tables, and the court's account key that the duplicate-account check uses.
#pragma once

#include "core/db/Database.h"
#include "demo/Instalacao.h"
#include "sagres/FuncoesTCE.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace tcepe::testing {

struct AmostraConstruida {
    std::unique_ptr<QTemporaryDir> dir;
    QString pasta;       // ends without a separator
    QStringList resumo;  // what criarInstalacao reported
    QString base(int ano) const { return pasta + QStringLiteral("/ARQ%1/ORVA%1.FDB").arg(ano); }
};

inline AmostraConstruida construirAmostra(int ano = 2024, int escala = 1, bool falhas = false)
{
    AmostraConstruida a;
    a.dir = std::make_unique<QTemporaryDir>();
    a.pasta = a.dir->filePath(QStringLiteral("amostra"));
    demo::OpcoesInstalacao op;
    op.pasta = a.pasta;
    op.ano = ano;
    op.escala = escala;
    op.falhas = falhas;
    demo::criarInstalacao(op, [&](const QString &l) { a.resumo << l; });
    return a;
}

// The court's key of a bank account, as the export's duplicate-account check makes it.
inline QString chaveContaTce(const QString &conta)
{
    return sagres::FormataNumero(sagres::FormataConta(conta), 12);
}

// Every row of every user table, each as one text line, sorted: two databases with the same
// contents give the same list.
inline std::map<QString, QStringList> conteudo(db::Connection &c)
{
    std::map<QString, QStringList> out;
    const db::Rows tabelas = c.query(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                                    "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
    for (const db::Row &t : tabelas) {
        const QString nome = t[0].toString();
        QStringList linhas;
        // Table names come from the database's own catalogue.
        for (const db::Row &r : c.query(QStringLiteral("SELECT * FROM ") + nome)) {
            QStringList campos;
            for (const db::Value &v : r.values())
                campos << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            linhas << campos.join(QLatin1Char('|'));
        }
        linhas.sort();
        out[nome] = linhas;
    }
    return out;
}

} // namespace tcepe::testing
