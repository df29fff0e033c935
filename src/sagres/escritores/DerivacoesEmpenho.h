// What the commitment files (14) and the carried-over commitments' registration (24) derive
// alike from a commitment: its history, its year, the bidding process and modality, the
// commitment type, the personnel classifications and the classification text. Where file 24
// reads the host's words differently (DISPENSA, INEXI, EX) the caller says which file it is.
#pragma once

#include "sagres/escritores/Comum.h"

#include <optional>

namespace tcepe::sagres::escritores {

// The history of a commitment or liquidation: one line, at most 510 characters.
inline QString historico(const db::Value &produ, const QString &seVazio)
{
    const QString h = LimpaTexto(RetiraQuebras(texto(produ))).left(510);
    return h.isEmpty() ? seVazio : h;
}

// The year of a date column, "YYYY"; empty for no date.
inline QString ano(const db::Value &data)
{
    const std::optional<QDate> d = data.toDate();
    return d ? QString::number(d->year()) : QString();
}

// The bidding process number of a commitment from its PROCLIC: "123/15" is 001232015.
inline QString processoLicitatorio(const QString &numlic)
{
    if (numlic.isEmpty())
        return QString();
    const qsizetype barra = numlic.indexOf(u'/');
    if (barra < 0)
        return PreencheZeros(numlic, 9);
    const QString antes = numlic.left(barra);
    const QString numero = antes.size() > 5 ? antes.right(5) : antes;
    const QString anoTexto = numlic.mid(barra + 1).trimmed().left(10);
    QString seculo;
    if (anoTexto.startsWith(u'0') || anoTexto.startsWith(u'1'))
        seculo = QStringLiteral("20");
    else if (anoTexto.startsWith(u'9'))
        seculo = QStringLiteral("19");
    else
        return numero;
    return PreencheZeros(numero + seculo + anoTexto, 9);
}

// Which file reads the host's words: the carried-over registration knows two modalities and
// one commitment type more than the commitment file.
enum class ArquivoEmpenho { Empenhos, RestosInscritos };

// The court's bidding modality from the host's text, first match.
inline QString modalidadeLicitacao(const QString &licit, ArquivoEmpenho arquivo = ArquivoEmpenho::Empenhos)
{
    const struct {
        const char *palavra;
        const char *codigo;
    } tabela[] = {{"PREG", "0"},     {"CONCORR", "1"}, {"TOMADA", "2"},   {"CONVITE", "3"},
                  {"CONCURSO", "4"}, {"LEIL", "5"},    {"DISPENSA", "6"}, {"INEXI", "8"}};
    const int palavras = arquivo == ArquivoEmpenho::RestosInscritos ? 8 : 6;
    for (int i = 0; i < palavras; ++i)
        if (licit.contains(QLatin1String(tabela[i].palavra)))
            return QLatin1String(tabela[i].codigo);
    return QStringLiteral("9");
}

inline QString tipoEmpenho(const QString &tpem, ArquivoEmpenho arquivo = ArquivoEmpenho::Empenhos)
{
    const QString t = tpem.trimmed();
    if (t == u"OR" || t == u"AD" || (arquivo == ArquivoEmpenho::RestosInscritos && t == u"EX"))
        return QStringLiteral("1");
    if (t == u"ES" || t == u"RD")
        return QStringLiteral("2");
    if (t == u"GL")
        return QStringLiteral("3");
    return QString();
}

// Personnel classifications: the creditor is the payroll, written as 14 zeros.
inline bool despesaDePessoal(const QString &classificacao)
{
    static const QStringList pessoal{
        QStringLiteral("3.1.90.01"), QStringLiteral("3.1.90.03"), QStringLiteral("3.1.90.04"), QStringLiteral("3.1.90.05"),
        QStringLiteral("3.1.90.08"), QStringLiteral("3.1.90.09"), QStringLiteral("3.1.90.11"), QStringLiteral("3.1.90.16"),
        QStringLiteral("3.1.90.91"), QStringLiteral("3.1.90.92")};
    return pessoal.contains(classificacao);
}

// "3.3.90.39" from a row's CATEGORIA, GRUPO, MODALIDADE and ELEMENTO.
inline QString classificacao(const db::Row &l)
{
    return texto(l["CATEGORIA"]) + u'.' + texto(l["GRUPO"]) + u'.' + texto(l["MODALIDADE"]) + u'.' + texto(l["ELEMENTO"]);
}

} // namespace tcepe::sagres::escritores
