// The remittance checker: file names, line ends, record lengths and field kinds of the SAGRES
// files of a folder, checked by character classes of its own (it does not reuse the field
// routines, so a fault in them shows up here instead of being repeated).
#include "sagres/Checker.h"

#include "sagres/ExportacaoArquivos.h"
#include "sagres/LayoutsTabela.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace tcepe::sagres {

namespace {

// Windows-1252 from 0x80 to 0x9F; the five bytes the code page leaves undefined keep their
// number and so read as control characters.
constexpr char16_t kCp1252Alto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// This covers C0, DEL and the C1 range. decodeWindows1252 maps the five undefined bytes to their
// own numbers in C1, so they are caught here.
bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

// What LimpaTexto turns into a blank or removes: ' " \ / - ` ´ – _ • (and the carriage
// return, a control character).
bool removedByLimpaTexto(QChar c)
{
    // The carriage return is not in this set. isControl reports it first.
    static const QString removidos = QStringLiteral("'\"\\/-`\u00B4\u2013_\u2022");
    return removidos.contains(c);
}

// The accented letters that LimpaTexto's accent removal replaces; the others of Windows-1252
// (Š Ž Ÿ) are left by it and so are allowed.
bool isAccented(QChar c)
{
    // Checked after control and removed characters, so each character gets only the first problem
    // that matches it.
    static const QString acentuadas = QStringLiteral("áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ");
    return acentuadas.contains(c);
}

// Latin-1 ranges count directly. From the table, only code points outside 0x80–0x9F count, so the
// undefined bytes that keep their own number are excluded. U+0160 passes and U+0100 fails.
bool inWindows1252(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return true;
    for (const char16_t alto : kCp1252Alto)
        if (alto == u && !(u >= 0x80 && u <= 0x9F))
            return true;
    return false;
}

// A lower-case letter whose upper-case form Windows-1252 has (a, š, œ, æ ...): cleaned text has
// none. µ and ß have no such form and stay lower case.
bool isLowerWithUpperForm(QChar c)
{
    // 'a' upper-cases to 'A' and is reported. 'š' upper-cases to U+0160, which the code page has,
    // and is reported. µ upper-cases to U+039C, which it lacks, and passes. ß has no single upper
    // form and passes.
    if (!c.isLower())
        return false;
    const char32_t maiuscula = QChar::toUpper(char32_t(c.unicode()));
    return maiuscula != c.unicode() && inWindows1252(maiuscula);
}

// An empty view counts as all digits. The blank-padded check relies on this to accept an all-blank
// field.
bool allDigits(QStringView v)
{
    for (QChar c : v)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString atColumn(QChar c, int column)
{
    return QStringLiteral(" '%1' na coluna %2").arg(printable(QString(c))).arg(column);
}

// With 2 decimals, "0012,50" has size 7, so the comma must be at index 4; "0012" and "50" are
// digits, so it is valid. The sign is stripped only when allowed, and at least one digit must
// precede the comma.
bool validAmount(QStringView v, int decimals, bool withSign)
{
    if (withSign && v.startsWith(u'-'))
        v = v.mid(1);
    if (decimals <= 0)
        return !v.isEmpty() && allDigits(v);
    const qsizetype virgula = v.size() - decimals - 1;
    return virgula >= 1 && v[virgula] == u',' && allDigits(v.left(virgula)) && allDigits(v.mid(virgula + 1));
}

QString padded(const QString &text, int width)
{
    // leftJustified with truncation cuts longer text to the width, so a value compared to this
    // never differs only by overflow.
    return text.leftJustified(width, u' ', true);
}

QString cleanTextProblem(const FieldLayout &f, const QString &v)
{
    // Only the first offending character is reported. Its column is 1-based in the record, since
    // position is the field's first column.
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        const int coluna = f.position + int(i);
        if (isControl(c))
            return QStringLiteral("Caractere de controle") + atColumn(c, coluna);
        if (removedByLimpaTexto(c))
            return QStringLiteral("Caractere que a limpeza do texto retira") + atColumn(c, coluna);
        if (isAccented(c))
            return QStringLiteral("Letra acentuada") + atColumn(c, coluna);
        if (isLowerWithUpperForm(c))
            return QStringLiteral("Letra minúscula") + atColumn(c, coluna);
    }
    return {};
}

Violation violation(const QString &file, int line, const QString &value, const QString &problem)
{
    Violation v;
    v.file = file;
    v.line = line;
    v.value = value;
    v.problem = problem;
    return v;
}

// Files whose year field is the carried-over commitment's own year, not the exercise's.
const QSet<int> &filesWithCommitmentYear()
{
    // The set is built on first use from the carried-over layouts' file numbers and is reused
    // afterwards.
    static const QSet<int> numeros = [] {
        QSet<int> s;
        for (const FileLayout &l : tabela::layoutsRestos())
            s.insert(l.number);
        return s;
    }();
    return numeros;
}

} // namespace

QString decodeWindows1252(const QByteArray &bytes)
{
    // The output has exactly one character per byte. Bytes below 0x80 and from 0xA0 to 0xFF keep
    // their value, and 0x80–0x9F go through the table.
    QString s;
    s.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        s.append(b >= 0x80 && b <= 0x9F ? QChar(kCp1252Alto[b - 0x80]) : QChar(char16_t(b)));
    }
    return s;
}

QString printable(const QString &text)
{
    // CR, LF and tab become \r, \n and \t. Other control characters become two-digit upper-case
    // hex, so byte 0x1B prints as \x1B.
    QString s;
    for (const QChar c : text) {
        if (c == u'\r')
            s += QStringLiteral("\\r");
        else if (c == u'\n')
            s += QStringLiteral("\\n");
        else if (c == u'\t')
            s += QStringLiteral("\\t");
        else if (isControl(c))
            s += QStringLiteral("\\x") + QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
        else
            s += c;
    }
    return s;
}

RemittanceName parseRemittanceName(const QString &fileName)
{
    // The longest name wins: "RelacionamentoReceitaOrcamentaria.txt" also ends with
    // "ReceitaOrcamentaria.txt", and "Dotacao.txt" with "acao.txt".
    RemittanceName r;
    // The match ignores case. The prefix is whatever precedes the matched name. With no match,
    // layout stays null and the prefix stays empty.
    for (const FileLayout &l : layouts()) {
        if (!fileName.endsWith(l.fileName, Qt::CaseInsensitive))
            continue;
        if (!r.layout || l.fileName.size() > r.layout->fileName.size())
            r.layout = &l;
    }
    if (r.layout)
        r.prefix = fileName.left(fileName.size() - r.layout->fileName.size());
    return r;
}

bool isValidRunPrefix(const QString &prefix)
{
    // Twelve digits: six for the unit, a month 01–13, then four for the year. Month 00 or 14
    // fails.
    static const QRegularExpression re(QStringLiteral("^[0-9]{6}(0[1-9]|1[0-3])[0-9]{4}$"));
    return re.match(prefix).hasMatch();
}

Records splitRecords(const QByteArray &content, LineEnd lineEnd)
{
    Records r;
    int linha = 0;
    qsizetype inicio = 0;
    // Lines are numbered from 1. A final LF does not create an empty extra record, because the
    // loop ends at the content's end. Empty content gives no lines.
    while (inicio < content.size()) {
        ++linha;
        const qsizetype lf = content.indexOf('\n', inicio);
        const bool temLf = lf >= 0;
        QByteArray registro = content.mid(inicio, (temLf ? lf : content.size()) - inicio);
        // A CR is removed only when it directly precedes the LF. Any other CR stays in the record
        // and is reported below.
        const bool temCr = temLf && registro.endsWith('\r');
        if (temCr)
            registro.chop(1);
        if (lineEnd == LineEnd::CrLf) {
            if (!temLf)
                r.problems << violation({}, linha, {}, QStringLiteral("Última linha sem fim de linha (esperado CR LF)"));
            else if (!temCr)
                r.problems << violation({}, linha, {}, QStringLiteral("Fim de linha sem CR (esperado CR LF)"));
        }
        if (registro.contains('\r'))
            r.problems << violation({}, linha, {}, QStringLiteral("CR sem LF dentro da linha"));
        r.lines << registro;
        inicio = temLf ? lf + 1 : content.size();
    }
    if (lineEnd == LineEnd::None) {
        if (content.contains('\n'))
            r.problems.prepend(violation({}, 1, {},
                                         QStringLiteral("Fim de linha não permitido: o registro deste arquivo é "
                                                        "gravado sem CR LF")));
        if (r.lines.size() > 1)
            r.problems << violation({}, 2, {},
                                    QStringLiteral("Este arquivo tem um único registro; há %1 linhas")
                                        .arg(r.lines.size()));
    }
    return r;
}

QString fieldProblem(const FieldLayout &f, const QString &v)
{
    // A value shorter than the field, from a record cut short, is reported before any kind check.
    if (v.size() != f.width)
        return QStringLiteral("A linha termina antes do fim do campo");
    switch (f.kind) {
    case FieldKind::Constant:
        if (v != padded(f.constant, f.width))
            return QStringLiteral("Esperado \"%1\"").arg(f.constant);
        return {};
    case FieldKind::Year:
        // The year must be all digits and at least 1900, so "0000" fails.
        if (!allDigits(v) || v.toInt() < 1900)
            return QStringLiteral("Ano inválido: esperados 4 dígitos");
        return {};
    case FieldKind::Digits:
        // Trailing blanks are dropped before the digit check. A leading blank fails, and an
        // all-blank field passes.
        if (f.blankPadded) {
            qsizetype n = v.size();
            while (n > 0 && v[n - 1] == u' ')
                --n;
            if (!allDigits(QStringView(v).left(n)))
                return QStringLiteral("Esperados dígitos alinhados à esquerda, completados com brancos");
        } else if (!allDigits(v)) {
            return QStringLiteral("Esperados só dígitos, completados com zeros à esquerda");
        }
        return {};
    case FieldKind::Amount:
        if (!validAmount(v, f.decimals, false))
            return QStringLiteral("Valor inválido: esperados dígitos completados com zeros à esquerda, vírgula e "
                                  "%1 casas decimais, sem sinal")
                .arg(f.decimals);
        return {};
    case FieldKind::SignedAmount:
        if (!validAmount(v, f.decimals, true))
            return QStringLiteral("Valor inválido: esperados o sinal \"-\" se negativo, dígitos completados com "
                                  "zeros à esquerda, vírgula e %1 casas decimais")
                .arg(f.decimals);
        return {};
    case FieldKind::Date: {
        if (f.zeroDateAllowed && v == QLatin1String("00000000"))
            return {};
        // The layout is ddmmaaaa. A value with day 31 and month 02 is all digits, but QDate
        // rejects it.
        const bool valida = allDigits(v)
                            && QDate(v.mid(4, 4).toInt(), v.mid(2, 2).toInt(), v.left(2).toInt()).isValid();
        if (!valida)
            return f.zeroDateAllowed ? QStringLiteral("Data inválida: esperado ddmmaaaa ou 00000000")
                                     : QStringLiteral("Data inválida: esperado ddmmaaaa");
        return {};
    }
    case FieldKind::CleanText:
        return cleanTextProblem(f, v);
    case FieldKind::RawText:
        // Raw text only refuses CR and LF inside the field.
        for (qsizetype i = 0; i < v.size(); ++i)
            if (v[i] == u'\r' || v[i] == u'\n')
                return QStringLiteral("Quebra de linha dentro do campo") + atColumn(v[i], f.position + int(i));
        return {};
    case FieldKind::Enumeration: {
        QStringList mostrados;
        for (const QString &a : f.allowed) {
            // Each allowed value is padded to the field width before the comparison. The message
            // lists an empty allowed value as "em branco".
            if (v == padded(a, f.width))
                return {};
            mostrados << (a.isEmpty() ? QStringLiteral("em branco") : a);
        }
        return QStringLiteral("Valor fora dos permitidos (%1)").arg(mostrados.join(QStringLiteral(", ")));
    }
    }
    // Reached only for a kind outside the switch, which reports no problem.
    return {};
}

QList<FieldValue> readFields(const FileLayout &layout, const QByteArray &record)
{
    QList<FieldValue> campos;
    for (const FieldLayout &f : layout.fields) {
        FieldValue fv;
        fv.field = &f;
        // Field positions are 1-based, hence the -1 offset into the record.
        fv.value = decodeWindows1252(record.mid(f.position - 1, f.width));
        fv.problem = fieldProblem(f, fv.value);
        campos << fv;
    }
    return campos;
}

QList<Violation> checkRecord(const FileLayout &layout, const QByteArray &record, int line)
{
    QList<Violation> v;
    // A layout with no fields means the file must be written empty. Every line it has is reported
    // whole.
    if (layout.fields.isEmpty()) {
        v << violation({}, line, decodeWindows1252(record),
                       QStringLiteral("Este arquivo é gravado vazio: não deve ter registros"));
        return v;
    }
    // With a wrong length every later field is read from the wrong columns: the length is
    // the one problem worth telling for the line.
    if (record.size() != layout.recordLength()) {
        v << violation({}, line, decodeWindows1252(record),
                       QStringLiteral("Linha com %1 bytes; o registro deste arquivo tem %2")
                           .arg(record.size())
                           .arg(layout.recordLength()));
        return v;
    }
    for (const FieldValue &fv : readFields(layout, record)) {
        if (fv.problem.isEmpty())
            continue;
        Violation x = violation({}, line, fv.value, fv.problem);
        x.field = fv.field->name;
        x.position = fv.field->position;
        x.width = fv.field->width;
        v << x;
    }
    return v;
}

FileSummary checkFile(const QString &path, const FileLayout &layout, QList<Violation> &violations,
                      const QString &exerciseYear)
{
    FileSummary s;
    s.fileName = QFileInfo(path).fileName();
    s.layout = &layout;
    // violations may already hold name and prefix problems from checkFolder. Only the entries this
    // call appends are counted.
    const qsizetype antes = violations.size();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        violations << violation(s.fileName, 0, {}, QStringLiteral("Não foi possível ler o arquivo: ") + f.errorString());
        s.violations = 1;
        return s;
    }
    const Records r = splitRecords(f.readAll(), layout.lineEnd);
    s.lines = int(r.lines.size());
    // Line-end problems and record problems, in line order.
    QMap<int, QList<Violation>> porLinha;
    for (Violation v : r.problems) {
        v.file = s.fileName;
        porLinha[v.line] << v;
    }
    // The year is compared only when the caller supplies one and the file is not one of the
    // carried-over files.
    const bool comparaAno = !exerciseYear.isEmpty() && !filesWithCommitmentYear().contains(layout.number);
    for (int i = 0; i < r.lines.size(); ++i) {
        const QList<Violation> doRegistro = checkRecord(layout, r.lines[i], i + 1);
        for (Violation v : doRegistro) {
            v.file = s.fileName;
            porLinha[i + 1] << v;
        }
        // A year already wrong in kind, or on a line of the wrong length, is told once above.
        if (!comparaAno || !doRegistro.isEmpty())
            continue;
        for (const FieldLayout &fl : layout.fields) {
            if (fl.kind != FieldKind::Year)
                continue;
            // The field is read again straight from the record. This happens only when checkRecord
            // found no problem, so the length and the year's kind are already right.
            const QString ano = decodeWindows1252(r.lines[i].mid(fl.position - 1, fl.width));
            if (ano == exerciseYear)
                continue;
            Violation v = violation(s.fileName, i + 1, ano,
                                    QStringLiteral("Ano diferente do ano do prefixo do arquivo (%1)").arg(exerciseYear));
            v.field = fl.name;
            v.position = fl.position;
            v.width = fl.width;
            porLinha[i + 1] << v;
        }
    }
    for (const QList<Violation> &l : std::as_const(porLinha))
        violations << l;
    s.violations = int(violations.size() - antes);
    return s;
}

QString emptyFileWarning(const QString &fileName)
{
    return QStringLiteral("Arquivo vazio (0 bytes): %1 — suspeito: o leiaute deste arquivo tem registros; vazio só "
                          "está certo quando a exportação não encontrou dados para ele (\"Nenhuma Informação "
                          "Encontrada\") ou não o exportou por opção; fora disso, a gravação pode ter falhado.")
        .arg(fileName);
}

CheckReport checkFolder(const QString &folder)
{
    CheckReport rep;
    rep.folder = folder;
    const QDir dir(folder);
    QStringList nomes;
    // Hidden files are included. Only .txt names, in any case, are kept, sorted by name ignoring
    // case.
    for (const QString &n : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
        if (n.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            nomes << n;

    QMap<QString, QStringList> prefixos;    // valid run prefix -> files
    QHash<QString, QString> vistos;         // prefix + file number -> first file
    for (const QString &nome : nomes) {
        const RemittanceName rn = parseRemittanceName(nome);
        // A name that matches no layout is counted as one violation, and the file is not read.
        if (!rn.layout) {
            FileSummary s;
            s.fileName = nome;
            s.violations = 1;
            rep.files << s;
            rep.violations << violation(nome, 0, nome,
                                        QStringLiteral("Nome de arquivo desconhecido: não é um arquivo da remessa"));
            continue;
        }
        QList<Violation> doArquivo;
        if (!isValidRunPrefix(rn.prefix))
            doArquivo << violation(nome, 0, rn.prefix,
                                   QStringLiteral("Prefixo inválido: antes de %1 são esperados a unidade (6 dígitos), "
                                                  "o mês (01 a 13) e o ano (4 dígitos)")
                                       .arg(rn.layout->fileName));
        else
            prefixos[rn.prefix] << nome;
        // The duplicate key is the prefix and the file number. Two names that differ only in
        // letter case map to the same layout and are reported as repeated.
        const QString chave = rn.prefix + u'|' + QString::number(rn.layout->number);
        if (vistos.contains(chave))
            doArquivo << violation(nome, 0, vistos.value(chave),
                                   QStringLiteral("Arquivo repetido: a pasta já tem este arquivo da remessa"));
        else
            vistos.insert(chave, nome);
        // An invalid prefix gives no year, so checkFile skips the year comparison for that file.
        const QString ano = isValidRunPrefix(rn.prefix) ? rn.prefix.right(4) : QString();
        FileSummary s = checkFile(dir.filePath(nome), *rn.layout, doArquivo, ano);
        s.prefix = rn.prefix;
        s.violations = int(doArquivo.size());
        const QFileInfo info(dir.filePath(nome));
        // Only layouts that have records get the empty-file warning. An empty file of a field-less
        // layout is expected.
        if (!rn.layout->fields.isEmpty() && info.exists() && info.size() == 0) {
            s.suspect = true;
            rep.warnings << violation(nome, 0, {}, emptyFileWarning(nome));
        }
        rep.files << s;
        rep.violations << doArquivo;
    }

    // Every file of the reference's sequence is written by the run, even when empty.
    for (auto p = prefixos.cbegin(); p != prefixos.cend(); ++p) {
        // The reference month is the two characters after the six-digit unit. Only valid prefixes
        // reach this map.
        const int referencia = p.key().mid(6, 2).toInt();
        for (const int numero : sequenciaDeArquivos(referencia)) {
            const FileLayout *l = layoutByNumber(numero);
            if (l && !vistos.contains(p.key() + u'|' + QString::number(numero)))
                rep.missing << violation(p.key() + l->fileName, 0, {}, missingFileProblem(p.key(), referencia));
        }
    }

    if (nomes.isEmpty())
        rep.violations << violation({}, 0, folder, QStringLiteral("Nenhum arquivo da remessa (.txt) na pasta"));
    // Valid prefixes that differ in unit, month or year mean the folder mixes remittances.
    if (prefixos.size() > 1)
        rep.violations << violation({}, 0, prefixos.keys().join(QStringLiteral(", ")),
                                    QStringLiteral("Arquivos de remessas diferentes na mesma pasta"));
    return rep;
}

QString missingFileProblem(const QString &prefix, int reference)
{
    // The reference is padded to two digits, so 3 shows as "03". The count is the size of that
    // reference's file sequence.
    return QStringLiteral("Arquivo ausente: a remessa %1 (referência %2) tem %3 arquivos, e a exportação grava "
                          "todos, mesmo vazios")
        .arg(prefix)
        .arg(reference, 2, 10, QLatin1Char('0'))
        .arg(sequenciaDeArquivos(reference).size());
}

const QList<KeyReference> &keyReferences()
{
    static const QList<KeyReference> lista = [] {
        QList<KeyReference> l;
        auto refere = [&](const char *chave, int de, QStringList camposDe, int para, QStringList camposPara,
                          bool zerosNada = false) {
            // Each entry names the referring file and fields and the file and fields that must
            // have sent the same key. zerosNada marks keys where all zeros mean no key.
            l << KeyReference{QString::fromUtf8(chave), de, std::move(camposDe), para, std::move(camposPara), zerosNada};
        };
        const QStringList empenho{QStringLiteral("budget unit"), QStringLiteral("commitment number")};
        // The commitment of each movement of the year's commitments.
        refere("empenho", 15, {QStringLiteral("budget unit"), QStringLiteral("number of the annulled or reinforced commitment")},
               14, empenho);
        refere("empenho", 16, {QStringLiteral("budget unit"), QStringLiteral("number of the annulled or reinforced commitment")},
               14, empenho);
        for (const int n : {17, 18, 19, 20, 33, 34})
            refere("empenho", n, empenho, 14, empenho);
        // Carried-over commitments are registered in file 24, with their own year.
        const QStringList resto{QStringLiteral("ano do empenho"), QStringLiteral("unidade orçamentária"),
                                QStringLiteral("número do empenho")};
        const QStringList restoAno{QStringLiteral("ano"), QStringLiteral("unidade orçamentária"),
                                   QStringLiteral("número do empenho")};
        // Files 25, 43 and 44 name the year field as file 24 does, while 26, 28 and 35 call it
        // "ano". The values are still compared field by field in that order.
        for (const int n : {25, 43, 44})
            refere("empenho de restos a pagar", n, resto, 24, resto);
        for (const int n : {26, 28, 35})
            refere("empenho de restos a pagar", n, restoAno, 24, resto);
        refere("empenho de restos a pagar", 27,
               {QStringLiteral("ano do empenho"), QStringLiteral("unidade"), QStringLiteral("número do empenho")}, 24,
               resto);
        refere("fornecedor", 14, {QStringLiteral("creditor's CPF or CNPJ")}, 32, {QStringLiteral("CPF/CNPJ")}, true);
        refere("conta bancária", 19, {QStringLiteral("bank account")}, 7, {QStringLiteral("account number")}, true);
        refere("conta bancária", 27, {QStringLiteral("conta bancária")}, 7, {QStringLiteral("account number")}, true);
        refere("unidade orçamentária", 5, {QStringLiteral("budget unit")}, 2, {QStringLiteral("budget unit")});
        refere("ação", 5, {QStringLiteral("action")}, 4, {QStringLiteral("action")});
        refere("programa", 5, {QStringLiteral("program")}, 3, {QStringLiteral("program")});
        return l;
    }();
    return lista;
}

bool RemittancesReport::passed() const
{
    // missing and references are only filled by checkRemittances when it is given two or more
    // folders.
    if (!missing.isEmpty() || !references.isEmpty())
        return false;
    for (const CheckReport &r : folders)
        if (!r.passed())
            return false;
    return true;
}

namespace {

const FieldLayout &fieldNamed(const FileLayout &layout, const QString &name)
{
    for (const FieldLayout &f : layout.fields)
        if (f.name == name)
            return f;
    // A field name absent from the layout is a fault in the reference table, not in the files, so
    // it throws instead of becoming a violation.
    throw std::logic_error(("checker: no field \"" + name + "\" in " + layout.fileName).toStdString());
}

struct ChaveLida {
    QString texto;    // the fields' values joined, as compared
    QString mostrada; // "budget unit 0000000101, commitment number 0000123"
    bool vazia = false; // all zeros: no key (personnel without creditor, a cash payment)
};

ChaveLida chaveDoRegistro(const FileLayout &layout, const QStringList &campos, const QByteArray &registro)
{
    ChaveLida c;
    QStringList partes, mostradas;
    bool zeros = true;
    for (const QString &nome : campos) {
        const FieldLayout &f = fieldNamed(layout, nome);
        // Values are trimmed before joining. For the all-zero test, blanks are dropped, so
        // "0000000" with "000" marks the key as empty.
        const QString v = decodeWindows1252(registro.mid(f.position - 1, f.width)).trimmed();
        for (const QChar ch : v)
            if (ch != u'0')
                zeros = false;
        partes << v;
        mostradas << nome + u' ' + v;
    }
    c.texto = partes.join(u'|');
    c.mostrada = mostradas.join(QStringLiteral(", "));
    c.vazia = zeros;
    return c;
}

} // namespace

RemittancesReport checkRemittances(const QStringList &folders)
{
    RemittancesReport rep;
    for (const QString &f : folders)
        rep.folders << checkFolder(f);
    // With a single folder, only that folder's report is returned. Missing files are not gathered
    // and no keys are cross-checked.
    if (folders.size() < 2)
        return rep;
    for (const CheckReport &r : std::as_const(rep.folders))
        rep.missing << r.missing;

    // Keys sent, by unit and year of the remittance, per sending file and fields.
    struct Referencia {
        QString grupo, arquivo, campo, chave, mostrada;
        int linha = 0;
        const KeyReference *relacao = nullptr;
    };
    QHash<QString, QSet<QString>> enviadas; // group|to file|fields -> keys
    QList<Referencia> referencias;
    QSet<int> usados;
    for (const KeyReference &k : keyReferences())
        usados << k.fromFile << k.toFile;
    for (const CheckReport &r : std::as_const(rep.folders)) {
        const QDir dir(r.folder);
        for (const FileSummary &s : r.files) {
            if (!s.layout || !isValidRunPrefix(s.prefix) || !usados.contains(s.layout->number))
                continue;
            // The group is the unit plus the year, so remittances of different months for the same
            // unit and year share their sent keys.
            const QString grupo = s.prefix.left(6) + s.prefix.right(4);
            QFile arquivo(dir.filePath(s.fileName));
            if (!arquivo.open(QIODevice::ReadOnly))
                continue; // already a violation of the folder
            const Records registros = splitRecords(arquivo.readAll(), s.layout->lineEnd);
            const int tamanho = s.layout->recordLength();
            for (const KeyReference &k : keyReferences()) {
                // A file can both send and refer. File 14 sends commitments and refers to
                // suppliers in file 32.
                const bool envia = k.toFile == s.layout->number;
                const bool refere = k.fromFile == s.layout->number;
                if (!envia && !refere)
                    continue;
                // A reference matches only keys sent by the target file's fields, in the same unit
                // and year, from any of the folders.
                const QString destino = grupo + u'|' + QString::number(k.toFile) + u'|' + k.toFields.join(u'|');
                for (int i = 0; i < registros.lines.size(); ++i) {
                    const QByteArray &linha = registros.lines[i];
                    if (linha.size() != tamanho)
                        continue; // a line of the wrong length is a violation of its own
                    if (envia)
                        enviadas[destino].insert(chaveDoRegistro(*s.layout, k.toFields, linha).texto);
                    if (refere) {
                        const ChaveLida c = chaveDoRegistro(*s.layout, k.fromFields, linha);
                        // For supplier and bank-account references, an all-zero key means none was
                        // given and is not checked.
                        if (k.zerosMeanNone && c.vazia)
                            continue;
                        referencias << Referencia{destino, s.fileName, k.fromFields.join(QStringLiteral(", ")),
                                                  c.texto, c.mostrada, i + 1, &k};
                    }
                }
            }
        }
    }
    // References are checked only after every folder is read, so a key sent in a later folder
    // still counts.
    for (const Referencia &ref : std::as_const(referencias)) {
        if (enviadas.value(ref.grupo).contains(ref.chave))
            continue;
        Violation v = violation(ref.arquivo, ref.linha, ref.mostrada,
                                QStringLiteral("Chave não enviada em nenhuma remessa do ano: %1 que não consta de nenhum arquivo %2")
                                    .arg(ref.relacao->key, layoutByNumber(ref.relacao->toFile)->fileName));
        v.field = ref.campo;
        rep.references << v;
    }
    return rep;
}

} // namespace tcepe::sagres
