// tcepe-cli check PASTA: what the accountant runs before sending a remittance. Re-reads every
// remittance file of the folder against its record layout and prints a summary per file, each
// violation and each suspect (empty) file; exits 0 when there is no violation, 1 when anything
// is wrong. A suspect file alone does not change the exit code: the export legitimately writes
// files empty, and the folder can't tell those from a failed write.
#include "Command.h"

#include "sagres/Checker.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace tcepe::cli {

namespace {

QString plural(qsizetype n, const char *um, const char *varios)
{
    return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? um : varios);
}

QString descreve(const sagres::Violation &v)
{
    QString s = QStringLiteral("  ") + (v.file.isEmpty() ? QStringLiteral("(pasta)") : v.file);
    if (v.line > 0)
        s += QStringLiteral(", linha %1").arg(v.line);
    if (!v.field.isEmpty())
        s += QStringLiteral(", campo \"%1\" (posição %2, tamanho %3)").arg(v.field).arg(v.position).arg(v.width);
    s += QStringLiteral(": ") + v.problem;
    if (!v.value.isEmpty() || !v.field.isEmpty())
        s += QStringLiteral(": \"%1\"").arg(sagres::printable(v.value));
    return s;
}

int check(Contexto &ctx)
{
    if (ctx.args.size() != 1) {
        mensagem(QStringLiteral("TCE-PE"), QStringLiteral("Uso: tcepe-cli check PASTA"));
        return Interrompido;
    }
    const QString pasta = ctx.args.first();
    if (!QFileInfo(pasta).isDir()) {
        mensagem(QStringLiteral("TCE-PE"), QStringLiteral("Pasta não encontrada: ") + pasta);
        return Interrompido;
    }

    const sagres::CheckReport rep = sagres::checkFolder(pasta);
    QHash<QString, QList<const sagres::Violation *>> porArquivo;
    for (const sagres::Violation &v : rep.violations)
        porArquivo[v.file] << &v;

    escreve(QStringLiteral("Pasta: ") + QDir::toNativeSeparators(pasta));
    for (const sagres::FileSummary &s : rep.files) {
        QString linha = s.fileName + QStringLiteral(": ");
        if (s.layout)
            linha += s.layout->title.trimmed() + QStringLiteral(", ") + plural(s.lines, "linha", "linhas");
        else
            linha += QStringLiteral("nome desconhecido");
        linha += QStringLiteral(", ")
                 + (s.violations == 0 ? QStringLiteral("sem violações") : plural(s.violations, "violação", "violações"));
        if (s.suspect)
            linha += QStringLiteral(", vazio (suspeito)");
        escreve(linha);
        for (const sagres::Violation *v : porArquivo.value(s.fileName))
            escreve(descreve(*v));
        for (const sagres::Violation &w : rep.warnings)
            if (w.file == s.fileName)
                escreve(QStringLiteral("  ") + w.problem);
    }
    for (const sagres::Violation *v : porArquivo.value(QString()))
        escreve(descreve(*v));

    const QString suspeitos =
        rep.warnings.isEmpty()
            ? QString()
            : QStringLiteral("; ") + plural(rep.warnings.size(), "arquivo vazio suspeito", "arquivos vazios suspeitos");
    if (rep.passed()) {
        escreve(QStringLiteral("Resultado: remessa sem violações (%1)%2.")
                    .arg(plural(rep.files.size(), "arquivo", "arquivos"), suspeitos));
        return Sucesso;
    }
    escreve(QStringLiteral("Resultado: %1%2.").arg(plural(rep.violations.size(), "violação", "violações"), suspeitos));
    return ComErros;
}

const bool registrado = registrar({QStringLiteral("check"), QStringLiteral("check PASTA"),
                                   QStringLiteral("confere os arquivos da remessa de uma pasta contra os leiautes "
                                                  "e mostra cada violação"),
                                   check});

} // namespace
} // namespace tcepe::cli
