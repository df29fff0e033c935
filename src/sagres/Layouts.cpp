// Every remittance file's layout, gathered from the record tables of each family, and the
// building blocks those tables are written with.
#include "sagres/LayoutsTabela.h"

#include <algorithm>

namespace tcepe::sagres {

namespace tabela {

namespace {
// Base of every builder below: it sets only name, position, width and kind, so zeroDateAllowed,
// blankPadded, decimals (2) and the lists keep the struct's defaults unless a builder changes
// them.
FieldLayout field(int position, int width, const char *name, FieldKind kind)
{
    FieldLayout f;
    // Decoded as UTF-8 because the tables' names and titles carry accents, such as "unidade
    // orçamentária".
    f.name = QString::fromUtf8(name);
    f.position = position;
    f.width = width;
    f.kind = kind;
    return f;
}
} // namespace

FieldLayout frame(int position)
{
    // Six zeros that open every record and close most of them; in file 18 the fields end at column
    // 42, so frame(43) fills 43 to 48 and the record is 48 long.
    return constant(position, 6, "frame", "000000");
}

FieldLayout constant(int position, int width, const char *name, const char *value)
{
    FieldLayout f = field(position, width, name, FieldKind::Constant);
    f.constant = QString::fromUtf8(value);
    return f;
}

FieldLayout year(int position, const char *name)
{
    return field(position, 4, name, FieldKind::Year);
}

FieldLayout digits(int position, int width, const char *name)
{
    return field(position, width, name, FieldKind::Digits);
}

FieldLayout digitsOrBlank(int position, int width, const char *name)
{
    FieldLayout f = field(position, width, name, FieldKind::Digits);
    f.blankPadded = true;
    return f;
}

FieldLayout amount(int position, int width, const char *name)
{
    return field(position, width, name, FieldKind::Amount);
}

FieldLayout signedAmount(int position, int width, const char *name)
{
    return field(position, width, name, FieldKind::SignedAmount);
}

FieldLayout date(int position, const char *name)
{
    // Width 8 for ddmmyyyy; no builder here sets zeroDateAllowed, so every date made this way
    // keeps it false.
    return field(position, 8, name, FieldKind::Date);
}

FieldLayout cleanText(int position, int width, const char *name)
{
    return field(position, width, name, FieldKind::CleanText);
}

FieldLayout rawText(int position, int width, const char *name)
{
    return field(position, width, name, FieldKind::RawText);
}

FieldLayout oneOf(int position, int width, const char *name, const QStringList &allowed)
{
    FieldLayout f = field(position, width, name, FieldKind::Enumeration);
    f.allowed = allowed;
    return f;
}

// Bank-account classification codes shared by files 7, 19 and 27, so their Enumeration fields
// accept the same set.
QStringList classificacoesConta()
{
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
}

FileLayout file(int number, const char *fileName, const char *title, QList<FieldLayout> fields, LineEnd lineEnd)
{
    FileLayout l;
    l.number = number;
    l.fileName = QString::fromUtf8(fileName);
    l.title = QString::fromUtf8(title);
    l.lineEnd = lineEnd;
    // Moved in because the list arrives by value; in the tables only file 1 passes LineEnd::None.
    l.fields = std::move(fields);
    return l;
}

} // namespace tabela

const QList<FileLayout> &layouts()
{
    // Built once, on the first call, and kept for the program's life, so the pointers handed out
    // by the two lookups below stay valid.
    static const QList<FileLayout> todos = [] {
        QList<FileLayout> l;
        l += tabela::layoutsPlanejamento();
        l += tabela::layoutsContas();
        l += tabela::layoutsDespesa();
        l += tabela::layoutsReceita();
        l += tabela::layoutsRestos();
        l += tabela::layoutsSaldos();
        l += tabela::layoutsFornecedores();
        l += tabela::layoutsDivida();
        // Families hold interleaved numbers (the expenditure table has 14 to 20 then 33 and 34,
        // the carried-over one 24 to 28, 35, 43 and 44), so the joined list is sorted by number.
        std::sort(l.begin(), l.end(), [](const FileLayout &a, const FileLayout &b) { return a.number < b.number; });
        return l;
    }();
    return todos;
}

const FileLayout *layoutByNumber(int number)
{
    // Linear scan: the first layout with the number wins, and nullptr comes back for a number no
    // table defines, such as 0.
    for (const FileLayout &l : layouts())
        if (l.number == number)
            return &l;
    return nullptr;
}

const FileLayout *layoutByFileName(const QString &fileName)
{
    // Compares the whole name, ignoring only case: there is no trimming or path handling, so
    // "out/Dotacao.txt" finds nothing.
    for (const FileLayout &l : layouts())
        if (l.fileName.compare(fileName, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

} // namespace tcepe::sagres
