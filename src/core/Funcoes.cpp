// Shared routines of the windows: SQL filters with bound values, text helpers, process start
// and the help file.
#include "Funcoes.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <stdexcept>

namespace tcepe {

namespace {

// Column names come from the program; anything else is a programming error.
void validaColuna(const QString &coluna)
{
    // The pattern accepts one identifier or a qualified "tabela.coluna": a letter or underscore
    // first, then letters, digits, "_" or "$". A space, quote or parenthesis fails it, so the
    // column name can be spliced into the SQL text while every typed value goes through a
    // placeholder.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    if (!nome.match(coluna).hasMatch())
        throw std::invalid_argument("nome de coluna inválido: " + coluna.toStdString());
}

// The LIKE escape character is "\": a typed "%", "_" or "\" matches itself.
QString literalLike(const QString &texto)
{
    // Example: "10%_a" becomes "10\%\_a", which with the escape '\' clause matches those
    // characters literally instead of as wildcards.
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

} // namespace

CondicaoSql FiltroTexto(const QString &coluna, const QString &texto)
{
    validaColuna(coluna);
    // split keeps empty parts: "abc;" gives "abc" and "", and the empty last part becomes "%%",
    // which matches every non-null value.
    QStringList partes = texto.split(QLatin1Char(';'));
    // Parts that end at a ";" are trimmed; the last is taken as typed.
    for (qsizetype i = 0; i + 1 < partes.size(); ++i)
        partes[i] = partes[i].trimmed();
    CondicaoSql c;
    QStringList condicoes;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        // The database upper-cases accented letters too, so the text must be upper-cased whole.
        const QString parte = literalLike(partes[i].toUpper());
        // Example: "sil ;ana" gives the values "SIL%" and "%ANA%". An empty text still yields one
        // condition, with the value "%".
        c.valores.push_back(i == 0 ? parte + QLatin1Char('%') : QLatin1Char('%') + parte + QLatin1Char('%'));
        // Each placeholder follows the value pushed just before it, so sql and valores stay in the
        // same order.
        condicoes << QStringLiteral(" (Upper(") + coluna + QStringLiteral(") like ? escape '\\')");
    }
    c.sql = condicoes.join(QStringLiteral(" AND "));
    return c;
}

CondicaoSql FiltroMarcados(const QString &coluna, const QStringList &marcados)
{
    validaColuna(coluna);
    CondicaoSql c;
    if (marcados.isEmpty())
        return c;
    QStringList condicoes;
    for (const QString &linha : marcados) {
        // An empty line pushes no value and becomes IS NULL, so valores can be shorter than
        // marcados: ["A", "", "B"] gives "(  col = ? or  col IS NULL or  col = ?)" bound to A and
        // B.
        if (linha.isEmpty()) {
            condicoes << QStringLiteral("  ") + coluna + QStringLiteral(" IS NULL");
        } else {
            condicoes << QStringLiteral("  ") + coluna + QStringLiteral(" = ?");
            c.valores.push_back(linha);
        }
    }
    // The parentheses keep the ORs together when a caller joins this with other conditions by AND.
    c.sql = QLatin1Char('(') + condicoes.join(QStringLiteral(" or ")) + QLatin1Char(')');
    return c;
}

QString NumeroComZeros(const QString &texto, int largura)
{
    if (largura < 1 || largura > 255)
        throw std::invalid_argument("NumeroComZeros: largura fora de 1 a 255");
    // Only ASCII digits are kept: "12.345-6" gives "123456"; a text with no digits ends as all
    // zeros.
    QString digitos;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    if (digitos.size() < largura)
        digitos.prepend(QString(largura - digitos.size(), QLatin1Char('0')));
    // With largura 4, "12" becomes "0012" and "123456" keeps its last four, "3456".
    return digitos.right(largura);
}

bool TextoEmBranco(const QString &texto)
{
    return texto.trimmed().isEmpty();
}

QString RetiraPontos(const QString &texto)
{
    QString r = texto;
    return r.remove(QLatin1Char('.'));
}

QString TrocaEspacos(const QString &texto)
{
    QString r = texto;
    return r.replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString nomeMes(int mes)
{
    static const char *const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Any month outside 1 to 12, 0 and 13 included, gives an empty text, so the array is never
    // read outside its twelve entries.
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

QString textoReferencia(int referencia)
{
    // 13 is checked before the month range, since nomeMes has no name for it.
    if (referencia == 13)
        return QStringLiteral("13 - Final Anual");
    if (referencia < 1 || referencia > 12)
        return {};
    // The number is zero-padded to two digits: 3 gives "03 - Março".
    return QStringLiteral("%1 - %2").arg(referencia, 2, 10, QLatin1Char('0')).arg(nomeMes(referencia));
}

bool ExecutaPrograma(const QString &programa, const QStringList &argumentos, const QString &pasta)
{
    if (programa.isEmpty())
        return false;
    // The process is detached: this returns as soon as it starts, and its exit is never observed.
    return QProcess::startDetached(programa, argumentos, pasta);
}

void AbreAjuda(const QString &topico, const QString &pastaPrograma, Prompter &prompter,
               const LocalizadorPrograma &localizar, const IniciadorPrograma &iniciar)
{
    const QString titulo = QStringLiteral("Arquivo de Ajuda");
    // The file name is compared without case, as on Windows.
    QString arquivo;
    const QDir pasta(pastaPrograma);
    // Every listed file name is compared, and if several match without case the last one in the
    // listing is used.
    for (const QString &nome : pasta.entryList(QDir::Files))
        if (nome.compare(QLatin1String("ORVA9.chm"), Qt::CaseInsensitive) == 0)
            arquivo = pasta.filePath(nome);
    if (arquivo.isEmpty()) {
        prompter.warning(titulo, QStringLiteral("O Arquivo de Ajuda do ORVA 8.0 (ORVA9.chm), \r\nNão foi Encontrado, Faça "
                                                "uma Atualização do Item \"Arquivo de Ajuda do ORVA 8.0\"."));
        return;
    }
    const LocalizadorPrograma acha =
        localizar ? localizar : [](const QString &nome) { return QStandardPaths::findExecutable(nome); };
    const IniciadorPrograma inicia =
        iniciar ? iniciar : [](const QString &p, const QStringList &a) { return ExecutaPrograma(p, a); };

    QString programa;
    QStringList argumentos;
#ifdef Q_OS_WIN
    programa = acha(QStringLiteral("hh.exe"));
    // The Windows viewer takes one argument: the native file path with the topic appended to it.
    argumentos = {QDir::toNativeSeparators(arquivo) + topico};
#else
    // xCHM opens a page inside the file; KchmViewer opens the file at its first page.
    QString pagina = topico;
    // The leading "::" is dropped: "::/IDH_Topic30.htm" becomes "/IDH_Topic30.htm" for the page
    // part of the URL.
    if (pagina.startsWith(QLatin1String("::")))
        pagina = pagina.mid(2);
    // The first viewer found is used; with the second the topic is not passed, only the file.
    if (programa = acha(QStringLiteral("xchm")); !programa.isEmpty())
        argumentos = {QStringLiteral("file:") + arquivo + QStringLiteral("#xchm:") + pagina};
    else if (programa = acha(QStringLiteral("kchmviewer")); !programa.isEmpty())
        argumentos = {arquivo};
#endif
    // No viewer was found on the PATH, so the user is told where the help file is.
    if (programa.isEmpty()) {
        prompter.warning(titulo, QStringLiteral("Não há um visualizador de arquivos de ajuda (.chm) instalado neste "
                                                "computador.\rInstale um visualizador (por exemplo, o xCHM) para abrir o "
                                                "arquivo:\r")
                                     + QDir::toNativeSeparators(arquivo));
        return;
    }
    // A viewer that is found but fails to start gets its own message naming the path that was
    // tried.
    if (!inicia(programa, argumentos))
        prompter.warning(titulo, QStringLiteral("Não foi possível abrir o visualizador de ajuda:\r")
                                     + QDir::toNativeSeparators(programa));
}

} // namespace tcepe
