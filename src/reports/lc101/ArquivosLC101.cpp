// The LC 101 data packets and the previous year's database of a run.
#include "ArquivosLC101.h"

#include "core/Prompter.h"
#include "core/Session.h"

#include <QFile>

namespace tcepe::reports {

// The "r8" type with the "Money" subtype is how the packet declares a client dataset's currency
// field; no width is set, unlike the text fields.
PacketField campoMoeda(const QString &nome)
{
    PacketField f;
    f.name = nome;
    f.type = QStringLiteral("r8");
    f.subtype = QStringLiteral("Money");
    return f;
}

// Only the name and width are set, so the field keeps PacketField's default type.
PacketField campoTexto(const QString &nome, int largura)
{
    PacketField f;
    f.name = nome;
    f.width = largura;
    return f;
}

Decimal moedaDoPacote(const DataPacket &p, int linha, const QString &campo)
{
    // Surrounding blanks are trimmed first, so a value of only spaces counts as blank and gives a
    // default Decimal. Text that does not parse throws DataPacketError, naming the value and the
    // field. A parsed value is cut to four decimals, for example "1.23456" becomes 1.2346.
    const QString t = p.text(linha, campo).trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<Decimal> d = Decimal::parse(t);
    if (!d)
        throw DataPacketError(QStringLiteral("valor inválido \"%1\" no campo %2").arg(t, campo));
    return d->rounded(4);
}

QString mensagemArquivoIlegivel(const QString &caminho, const QString &causa)
{
    return QStringLiteral("O arquivo %1 não pode ser lido por este programa (%2). O relatório segue sem ele.")
        .arg(caminho, causa);
}

std::optional<DataPacket> lePacoteLC101(const QString &caminho, const QStringList &camposExigidos, Prompter &prompter,
                                        bool *recusado)
{
    // Reset first, so the caller sees false on every path that gives no warning, including a
    // missing file.
    if (recusado)
        *recusado = false;
    if (!QFile::exists(caminho))
        return std::nullopt;
    QString causa;
    try {
        DataPacket p = DataPacket::load(caminho);
        // The check stops at the first required field that is absent, and that field's name
        // becomes the cause shown to the user.
        for (const QString &c : camposExigidos)
            if (p.fieldIndex(c) < 0) {
                causa = QStringLiteral("falta o campo %1").arg(c);
                break;
            }
        if (causa.isEmpty())
            return p;
    } catch (const DataPacketError &) {
        // The binary client-dataset form (or a damaged file): this program reads XML packets only.
        causa = QStringLiteral("não está no formato XML de pacote de dados");
    }
    // A missing field and a load error both reach this point, so each call warns at most once.
    // `recusado` then lets the caller tell a refused file from an absent one.
    prompter.warning(kTituloAvisoLC101, mensagemArquivoIlegivel(caminho, causa));
    if (recusado)
        *recusado = true;
    return std::nullopt;
}

Report comTitulosEmDuasLinhas(Report r)
{
    // Only a heading that is still a single line and contains '|' is split: "A|B" becomes the two
    // lines "A" and "B". Headings that already have several lines are left as they are.
    for (Section &s : r.sections)
        for (Column &c : s.columns)
            if (c.heading.size() == 1 && c.heading.front().contains(QLatin1Char('|')))
                c.heading = c.heading.front().split(QLatin1Char('|'));
    return r;
}

std::optional<QString> codigoHost(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    // Only trailing spaces are removed and leading ones are kept, so "01 " gives "01". NULL gives
    // nothing, so it never equals any code, as in SQL.
    QString s = v.toString();
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

BaseAnteriorLC101::BaseAnteriorLC101(Tdm &sessao, Prompter *aviso)
{
    // The year before the exercise, for example exercise 10 gives file ORVA9.FDB. When that file
    // is missing, the connection stays unopened and tx_ stays null, so transacao() gives nothing.
    const QString ano = QString::number(sessao.exercicio().toInt() - 1);
    if (!sessao.BaseExiste(QStringLiteral("ORVA") + ano + QStringLiteral(".FDB"), QStringLiteral("DA"))) {
        if (aviso)
            aviso->warning(QStringLiteral("Atençao"),
                                      QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior ! Alguns "
                                                     "relatórios ficarão incompletos sem essas informações!"));
        return;
    }
    conexao_ = db::Connection::open(sessao.nomeBaseAnterior(), sessao.settings());
    tx_ = std::make_unique<db::Transaction>(conexao_, db::TransactionOptions::snapshotReadOnly());
}

BaseAnteriorLC101::~BaseAnteriorLC101()
{
    // The transaction is dropped before the connection it runs on is closed.
    tx_.reset();
    if (conexao_.isOpen())
        conexao_.close();
}

} // namespace tcepe::reports
