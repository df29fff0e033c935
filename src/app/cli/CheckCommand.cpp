// tcepe-cli check PASTA...: what the accountant runs before sending a remittance. Re-reads every
// remittance file of each folder against its record layout and prints a summary per file, each
// violation, each suspect (empty) file and each file the remittance lacks; exits 0 when there is
// no violation, 1 when anything is wrong. A suspect file alone does not change the exit code: the
// export legitimately writes files empty, and the folder can't tell those from a failed write.
// Nor does a missing file of a single folder, which may hold files copied for a partial check.
// Given several folders (the year's remittances), a missing file fails, and so does every key a
// file refers to that no remittance of its unit and year sent.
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
    if (!v.field.isEmpty() && v.width > 0)
        s += QStringLiteral(", campo \"%1\" (posição %2, tamanho %3)").arg(v.field).arg(v.position).arg(v.width);
    else if (!v.field.isEmpty())
        s += QStringLiteral(", campos \"%1\"").arg(v.field);
    s += QStringLiteral(": ") + v.problem;
    if (!v.value.isEmpty() || !v.field.isEmpty())
        s += QStringLiteral(": \"%1\"").arg(sagres::printable(v.value));
    return s;
}

// One folder's report; true when it has no violation.
bool imprimePasta(const sagres::CheckReport &rep, bool ausentesFalham)
{
    const QString &pasta = rep.folder;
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
    for (const sagres::Violation &m : rep.missing)
        escreve(QStringLiteral("  ") + m.file + QStringLiteral(": ") + m.problem);

    QString notas;
    if (!rep.missing.isEmpty())
        notas += QStringLiteral("; ") + plural(rep.missing.size(), "arquivo ausente", "arquivos ausentes");
    if (!rep.warnings.isEmpty())
        notas += QStringLiteral("; ") + plural(rep.warnings.size(), "arquivo vazio suspeito", "arquivos vazios suspeitos");
    const int falhas = int(rep.violations.size() + (ausentesFalham ? rep.missing.size() : 0));
    if (falhas == 0) {
        escreve(QStringLiteral("Resultado: remessa sem violações (%1)%2.")
                    .arg(plural(rep.files.size(), "arquivo", "arquivos"), notas));
        return true;
    }
    escreve(QStringLiteral("Resultado: %1%2.").arg(plural(rep.violations.size(), "violação", "violações"), notas));
    return false;
}

int check(Contexto &ctx)
{
    if (ctx.args.isEmpty()) {
        mensagem(QStringLiteral("TCE-PE"), QStringLiteral("Uso: tcepe-cli check PASTA..."));
        return Interrompido;
    }
    for (const QString &pasta : std::as_const(ctx.args))
        if (!QFileInfo(pasta).isDir()) {
            mensagem(QStringLiteral("TCE-PE"), QStringLiteral("Pasta não encontrada: ") + pasta);
            return Interrompido;
        }

    const sagres::RemittancesReport rep = sagres::checkRemittances(ctx.args);
    const bool varias = rep.folders.size() > 1;
    for (const sagres::CheckReport &r : rep.folders)
        imprimePasta(r, varias);
    if (varias) {
        escreve(QStringLiteral("Chaves entre as remessas (%1):").arg(plural(rep.folders.size(), "pasta", "pastas")));
        for (const sagres::Violation &v : rep.references)
            escreve(descreve(v));
        escreve(QStringLiteral("Resultado das remessas: %1; %2; %3.")
                    .arg(rep.references.isEmpty() ? QStringLiteral("todas as chaves enviadas")
                                                  : plural(rep.references.size(), "chave não enviada", "chaves não enviadas"),
                         plural(rep.missing.size(), "arquivo ausente", "arquivos ausentes"),
                         rep.passed() ? QStringLiteral("sem violações") : QStringLiteral("com violações")));
    }
    return rep.passed() ? Sucesso : ComErros;
}

const bool registrado = registrar({QStringLiteral("check"), QStringLiteral("check PASTA..."),
                                   QStringLiteral("confere os arquivos da remessa de cada pasta contra os leiautes e "
                                                  "mostra cada violação e cada arquivo ausente; com várias pastas do "
                                                  "ano, também as chaves que nenhuma remessa enviou"),
                                   check});

} // namespace
} // namespace tcepe::cli
