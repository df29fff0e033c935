// tcepe-cli explain ARQUIVO [LINHA]: shows one line of a remittance file field by field, as the
// court's collector reads it (name, position, width and value of each field, with the problem
// of any field that does not fit its kind).
#include "Command.h"

#include "sagres/Checker.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tcepe::cli {

namespace {

int explain(Contexto &ctx)
{
    // One file, optionally followed by a line number counted from 1; with no number the first line
    // is shown.
    if (ctx.args.isEmpty() || ctx.args.size() > 2) {
        mensagem(QStringLiteral("TCE-PE"), QStringLiteral("Uso: tcepe-cli explain ARQUIVO [LINHA]"));
        return Interrompido;
    }
    int numero = 1;
    if (ctx.args.size() == 2) {
        bool ok = false;
        // ok is false for text such as "2a"; zero and negative numbers are refused as well.
        numero = ctx.args[1].toInt(&ok);
        if (!ok || numero < 1) {
            mensagem(QStringLiteral("TCE-PE"), QStringLiteral("Linha inválida: ") + ctx.args[1]);
            return Interrompido;
        }
    }
    const QFileInfo info(ctx.args.first());
    if (!info.isFile()) {
        mensagem(QStringLiteral("TCE-PE"), QStringLiteral("Arquivo não encontrado: ") + ctx.args.first());
        return Interrompido;
    }
    // The file's name, not its content, selects the layout; a name that matches no layout is
    // refused before the file is opened.
    const sagres::RemittanceName nome = sagres::parseRemittanceName(info.fileName());
    if (!nome.layout) {
        mensagem(QStringLiteral("TCE-PE"),
                 QStringLiteral("Nome de arquivo desconhecido: %1 (não é um arquivo da remessa)").arg(info.fileName()));
        return Interrompido;
    }
    const sagres::FileLayout &layout = *nome.layout;
    QFile arquivo(info.filePath());
    if (!arquivo.open(QIODevice::ReadOnly)) {
        mensagem(QStringLiteral("TCE-PE"),
                 QStringLiteral("Não foi possível ler %1: %2").arg(info.fileName(), arquivo.errorString()));
        return Falha;
    }
    // Split with the layout's line end; problems found while splitting carry their line numbers
    // and are merged below with this line's own problems.
    const sagres::Records registros = sagres::splitRecords(arquivo.readAll(), layout.lineEnd);

    // numero counts from 1, so it may equal the number of lines; for an empty file every number
    // fails.
    if (numero > registros.lines.size()) {
        mensagem(QStringLiteral("TCE-PE"),
                 registros.lines.isEmpty()
                     ? QStringLiteral("O arquivo está vazio.")
                     : QStringLiteral("O arquivo tem %1 linha(s); não há a linha %2.").arg(registros.lines.size()).arg(numero));
        return Interrompido;
    }

    escreve(QStringLiteral("Arquivo: %1 (%2)").arg(info.fileName(), layout.title.trimmed()));
    escreve(QStringLiteral("Prefixo: %1%2")
                .arg(nome.prefix, sagres::isValidRunPrefix(nome.prefix) ? QString() : QStringLiteral(" (inválido)")));
    // A layout with no fields has no record length or line end worth reporting.
    if (layout.fields.isEmpty())
        escreve(QStringLiteral("Registro: nenhum; este arquivo é gravado vazio"));
    else
        escreve(QStringLiteral("Registro: %1 bytes, %2")
                    .arg(layout.recordLength())
                    .arg(layout.lineEnd == sagres::LineEnd::CrLf ? QStringLiteral("fim de linha CR LF")
                                                                 : QStringLiteral("sem fim de linha")));
    // numero - 1 turns the 1-based number into the list's index, which the earlier test keeps in
    // range.
    const QByteArray registro = registros.lines[numero - 1];
    escreve(QStringLiteral("Linha %1 de %2: %3 bytes").arg(numero).arg(registros.lines.size()).arg(registro.size()));
    const QList<sagres::FieldValue> campos = sagres::readFields(layout, registro);
    // The name column is as wide as the longest field name, and at least 5 wide so the "Campo"
    // header fits.
    qsizetype largura = 5;
    for (const sagres::FieldValue &c : campos)
        largura = std::max(largura, c.field->name.size());
    escreve(QStringLiteral("  Pos  Tam  ") + QStringLiteral("Campo").leftJustified(largura) + QStringLiteral("  Valor"));
    for (const sagres::FieldValue &c : campos) {
        // Position right-aligned in 5 columns and width in 4, followed by two spaces, which lines
        // up with the "  Pos  Tam  " header.
        QString linha = QStringLiteral("%1 %2  %3  \"%4\"")
                            .arg(c.field->position, 5)
                            .arg(c.field->width, 4)
                            .arg(c.field->name.leftJustified(largura), sagres::printable(c.value));
        if (!c.problem.isEmpty())
            linha += QStringLiteral("  <- ") + c.problem;
        escreve(linha);
    }
    // Bytes past the record are shown separately; for example, a 102-byte line on a 100-byte
    // layout shows columns 101 to 102, decoded as Windows-1252.
    if (registro.size() > layout.recordLength())
        escreve(QStringLiteral("Além do registro (colunas %1 a %2): \"%3\"")
                    .arg(layout.recordLength() + 1)
                    .arg(registro.size())
                    .arg(sagres::printable(sagres::decodeWindows1252(registro.mid(layout.recordLength())))));

    // Field problems were already shown beside their fields, so only the problems with no field,
    // from the record check and from splitting this line, are printed here.
    QList<sagres::Violation> problemas = sagres::checkRecord(layout, registro, numero);
    for (const sagres::Violation &v : registros.problems)
        if (v.line == numero)
            problemas << v;
    for (const sagres::Violation &v : problemas)
        if (v.field.isEmpty())
            escreve(QStringLiteral("Problema: ") + v.problem);
    // Returns success even when the line has problems, because the command only explains the line;
    // check is the command that sets exit codes by violations.
    return Sucesso;
}

// Registered from a static initialiser, like every other command, so the dispatcher needs no
// change.
const bool registrado = registrar({QStringLiteral("explain"), QStringLiteral("explain ARQUIVO [LINHA]"),
                                   QStringLiteral("mostra uma linha de um arquivo da remessa campo a campo"),
                                   explain});

} // namespace
} // namespace tcepe::cli
