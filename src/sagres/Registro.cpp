// The line assembler: field values formatted per kind, cut and padded to the layout, encoded once.
#include "sagres/Registro.h"

#include "sagres/FuncoesTCE.h"

namespace tcepe::sagres {

namespace {

QString onde(const FileLayout &layout, const FieldLayout *campo = nullptr)
{
    QString s = QStringLiteral("layout do arquivo %1 (%2)").arg(layout.number).arg(layout.fileName);
    if (campo)
        s += QStringLiteral(", campo \"%1\" na posição %2").arg(campo->name).arg(campo->position);
    return s;
}

[[noreturn]] void falha(const FileLayout &layout, const FieldLayout *campo, const QString &problema)
{
    throw ErroLayout(problema + QStringLiteral(": ") + onde(layout, campo));
}

// Text of an integral Decimal (a code read from a NUMERIC column); anything else is not a code.
std::optional<QString> textoInteiro(const Decimal &d)
{
    // Rounding to zero places and comparing tells an integral value from a fractional one: 12.00
    // equals its rounding and passes, 12.5 does not and gives nullopt, so the caller reports a
    // value with decimals.
    const Decimal inteiro = d.rounded(0);
    if (inteiro != d)
        return std::nullopt;
    // withScale(0) drops the fractional digits, so a code read from a NUMERIC column as 12.00 is
    // written as 12.
    return inteiro.withScale(0).toString();
}

// Gives the text of a text-like field: empty stays empty, text passes unchanged, an integral
// Decimal becomes its digits, and a fractional Decimal or a date throws ErroLayout naming the
// field.
QString comoTexto(const FileLayout &layout, const FieldLayout &f, const Campo &c)
{
    const auto &v = c.valor();
    if (std::holds_alternative<std::monostate>(v))
        return QString();
    if (auto t = std::get_if<QString>(&v))
        return *t;
    if (auto d = std::get_if<Decimal>(&v)) {
        if (auto t = textoInteiro(*d))
            return *t;
        // falha never returns, so the date case below is reached only when the value holds a
        // QDate.
        falha(layout, &f, QStringLiteral("valor com decimais num campo de texto ou código"));
    }
    falha(layout, &f, QStringLiteral("data num campo de texto ou código"));
}

// Gives the amount of a money field. An empty value and text that is blank after trimming both
// give a default Decimal, and other text must parse as a Decimal. A date throws.
Decimal comoValor(const FileLayout &layout, const FieldLayout &f, const Campo &c)
{
    const auto &v = c.valor();
    if (std::holds_alternative<std::monostate>(v))
        return Decimal();
    if (auto d = std::get_if<Decimal>(&v))
        return *d;
    if (auto t = std::get_if<QString>(&v)) {
        if (t->trimmed().isEmpty())
            return Decimal();
        if (auto d = Decimal::parse(*t))
            return *d;
        falha(layout, &f, QStringLiteral("valor \"%1\" não é um número").arg(*t));
    }
    falha(layout, &f, QStringLiteral("data num campo de valor"));
}

// Chooses the formatting by the field's kind. The constant check comes before the pronto test, so
// a ready value given to a constant field is also rejected unless it equals the constant.
QString formataCampo(const FileLayout &layout, const FieldLayout &f, const Campo &c)
{
    if (f.kind == FieldKind::Constant) {
        // A constant field accepts only an empty value or text identical to its own constant;
        // anything else means the values were passed in the wrong order.
        const bool proprio = c.vazio() || (std::holds_alternative<QString>(c.valor())
                                           && std::get<QString>(c.valor()) == f.constant);
        if (!proprio)
            falha(layout, &f, QStringLiteral("valor dado a um campo constante"));
        return f.constant;
    }
    if (c.ehPronto())
        return std::get<QString>(c.valor());
    switch (f.kind) {
    case FieldKind::Constant:
        break;
    case FieldKind::Year:
    case FieldKind::RawText:
    case FieldKind::Enumeration:
        return comoTexto(layout, f, c);
    case FieldKind::Digits:
        // Left-aligned codes keep their digits only, blanks after them.
        return f.blankPadded ? SoNumeros(comoTexto(layout, f, c)) : FormataNumero(comoTexto(layout, f, c), f.width);
    case FieldKind::CleanText:
        return LimpaTexto(comoTexto(layout, f, c));
    case FieldKind::Amount:
        return FormataValor(ValorTexto(f.decimals, comoValor(layout, f, c)), f.width);
    case FieldKind::SignedAmount:
        return FormataValorSinal(ValorTexto(f.decimals, comoValor(layout, f, c)), f.width);
    case FieldKind::Date: {
        const auto &v = c.valor();
        // An empty value counts as a date, so an absent date becomes a null QDate, and a layout
        // that allows it writes eight zeros instead of going through FormataData.
        if (std::holds_alternative<QDate>(v) || c.vazio()) {
            const QDate d = c.vazio() ? QDate() : std::get<QDate>(v);
            if (!DataValida(d) && f.zeroDateAllowed)
                return QStringLiteral("00000000");
            return FormataData(d);
        }
        falha(layout, &f, QStringLiteral("campo de data sem data"));
    }
    }
    return QString();
}

} // namespace

// Maps a database value onto the four kinds Campo holds: NULL leaves it empty, a timestamp keeps
// only its date, and any other type that is not a date or number falls back to its text.
Campo::Campo(const db::Value &valor)
{
    const auto &s = valor.storage();
    if (std::holds_alternative<std::monostate>(s))
        return;
    if (auto d = std::get_if<QDate>(&s))
        v_ = *d;
    else if (auto dt = std::get_if<QDateTime>(&s))
        v_ = dt->date();
    else if (auto n = std::get_if<Decimal>(&s))
        v_ = *n;
    else if (std::holds_alternative<double>(s))
        v_ = valor.toDecimal().value_or(Decimal()); // a host cast to DOUBLE: its text, never the binary
    else
        v_ = valor.toString();
}

void verificaLayout(const FileLayout &layout)
{
    // Each field must start where the previous one ended. With widths 3 and 5, the first field
    // must be at 1 and the second at 4; a second field placed at 5 throws "posição 4 esperada".
    int posicao = 1;
    for (const FieldLayout &f : layout.fields) {
        if (f.width <= 0)
            falha(layout, &f, QStringLiteral("largura inválida"));
        if (f.position != posicao)
            falha(layout, &f, QStringLiteral("posição %1 esperada").arg(posicao));
        if (f.kind == FieldKind::Constant && f.constant.size() > f.width)
            falha(layout, &f, QStringLiteral("constante \"%1\" mais larga que o campo").arg(f.constant));
        posicao += f.width;
    }
}

QString montaRegistro(const FileLayout &layout, const QList<Campo> &campos)
{
    // The layout is checked on every call, so a faulty layout fails on its first record rather
    // than producing misaligned lines.
    verificaLayout(layout);
    // Files always written empty (47, 48) have no record to assemble.
    if (layout.fields.isEmpty())
        falha(layout, nullptr, QStringLiteral("layout sem campos"));
    if (campos.size() != layout.fields.size())
        falha(layout, nullptr,
              QStringLiteral("%1 valores para %2 campos").arg(campos.size()).arg(layout.fields.size()));
    QString linha;
    linha.reserve(layout.recordLength());
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const FieldLayout &f = layout.fields[i];
        // Characters with no Windows-1252 form are replaced before padding, so CompletaEspacos
        // measures the text that will actually be encoded.
        QString texto = CompletaEspacos(f.width, ParaWindows1252(formataCampo(layout, f, campos[i])));
        // A line break inside a field would split the record in two lines.
        for (QChar &c : texto)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                c = u' ';
        linha += texto;
    }
    // A final check on the assembled length throws rather than return a line whose fields would be
    // shifted.
    if (linha.size() != layout.recordLength())
        falha(layout, nullptr, QStringLiteral("linha com %1 caracteres").arg(linha.size()));
    return linha;
}

QByteArray linhaDoArquivo(const FileLayout &layout, const QList<Campo> &campos)
{
    QByteArray bytes = CodificaWindows1252(montaRegistro(layout, campos));
    if (layout.lineEnd == LineEnd::CrLf)
        bytes += "\r\n";
    return bytes;
}

QList<Campo> comConstantes(const FileLayout &layout, const QList<Campo> &calculados)
{
    QList<Campo> campos;
    campos.reserve(layout.fields.size());
    // Counts how many computed values have been consumed. Walking stops early when they run out,
    // so both counts are checked after the loop.
    qsizetype proximo = 0;
    for (const FieldLayout &f : layout.fields) {
        if (f.kind == FieldKind::Constant) {
            campos << Campo();
            continue;
        }
        if (proximo >= calculados.size())
            break;
        campos << calculados[proximo++];
    }
    // With fields [Constant, A, B], values [a, b] give [empty, a, b]. Values [a] stop at B with
    // two entries and throw. Values [a, b, c] leave proximo at 2 of 3 and also throw.
    if (proximo != calculados.size() || campos.size() != layout.fields.size()) {
        const auto calculaveis = std::count_if(layout.fields.begin(), layout.fields.end(),
                                               [](const FieldLayout &f) { return f.kind != FieldKind::Constant; });
        falha(layout, nullptr,
              QStringLiteral("%1 valores para %2 campos calculados").arg(calculados.size()).arg(calculaveis));
    }
    return campos;
}

QByteArray linhaDosCalculados(const FileLayout &layout, const QList<Campo> &calculados)
{
    return linhaDoArquivo(layout, comConstantes(layout, calculados));
}

} // namespace tcepe::sagres
