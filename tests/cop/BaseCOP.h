// The COP fixture: the smallest installation's year database (entities 1 to 3, CADCLI 2024)
// with fixtures/cop.sql, in a folder of its own; and helpers to run the engine and read the
// file it wrote.
#pragma once

#include "cop/GeradorCOP.h"
#include "core/db/Database.h"
#include "core/db/SqlScript.h"
#include "support/InstalacaoMinima.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

namespace tcepe::testing {

inline QString arquivoFixtureCOP()
{
    return QStringLiteral(TCEPE_COP_DIR "/fixtures/cop.sql");
}

inline void carregaFixtureCOP(const QString &base)
{
    db::Connection c = db::Connection::open(base);
    db::runScriptFile(c, arquivoFixtureCOP());
    c.close();
}

inline QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The records of a file: split at CR LF, the last (empty) piece dropped.
inline QList<QByteArray> registros(const QByteArray &conteudo)
{
    QList<QByteArray> linhas = conteudo.split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (QByteArray &l : linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    return linhas;
}

// The records of one type, in file order.
inline QList<QByteArray> doTipo(const QList<QByteArray> &linhas, char tipo)
{
    QList<QByteArray> r;
    for (const QByteArray &l : linhas)
        if (!l.isEmpty() && l[0] == tipo)
            r << l;
    return r;
}

// Text as typed in a test, cut or padded to `largura`, in Windows-1252.
inline QByteArray campo(const char *texto, int largura)
{
    return QString::fromUtf8(texto).leftJustified(largura, u' ', true).toLatin1();
}

inline QByteArray brancos(int n)
{
    return QByteArray(n, ' ');
}

class BaseCOP {
public:
    BaseCOP()
    {
        base_ = pasta_.filePath(QStringLiteral("ORVA2024.FDB"));
        criaBaseMinima(base_, 2024);
        conexao_ = db::Connection::open(base_);
        db::runScriptFile(conexao_, arquivoFixtureCOP());
    }
    db::Connection &conexao() { return conexao_; }
    QString caminho(const QString &nome) const { return pasta_.filePath(nome); }
    QString pasta() const { return pasta_.path(); }

    // Runs the engine for entity `empresa` and the period; the file's content.
    QByteArray gera(const QDate &de, const QDate &ate, int empresa = 1, cop::ListaStatusCOP *status = nullptr)
    {
        cop::ListaStatusCOP proprio;
        SemProgresso progresso;
        const QString saida = caminho(QStringLiteral("Lei4320.txt"));
        cop::GeradorCOP(conexao_, status ? *status : proprio, progresso).gera({empresa, {de, ate}, saida});
        return leArquivo(saida);
    }
    QByteArray geraMes(int mes, int empresa = 1)
    {
        const QDate de(2024, mes, 1);
        return gera(de, QDate(2024, mes, de.daysInMonth()), empresa);
    }

private:
    QTemporaryDir pasta_;
    QString base_;
    db::Connection conexao_;
};

} // namespace tcepe::testing
