// The sample's LC 101 typed amounts: fixed amounts per line (the direct administration too: the
// sample's links are all of class "A"), growing a little month by month and from one exercise to
// the next, multiplied by the scale; written atomically as a data packet.
#include "demo/CasosLC101.h"

#include "core/DataPacket.h"
#include "core/Decimal.h"

#include <QDir>
#include <QStringList>

namespace tcepe::demo {

// Builds the annex packet for year ano and saves it under pasta, returning the path relative to
// pasta. pasta is joined without a separator, so it must already end with one. A DataPacketError
// is thrown when the ARQ folder cannot be created.
QString escreverCasosLC101(const QString &pasta, int exercicio, int ano, int escala)
{
    // These names serve both as the twelve money column names and as the keys passed to setValue
    // below, so both uses must spell them the same way.
    const QStringList meses = {QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARCO"),
                               QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                               QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
                               QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
    // Sets only the name and width, leaving the field's type at PacketField's default.
    const auto texto = [](const char *nome, int largura) {
        PacketField f;
        f.name = QString::fromLatin1(nome);
        f.width = largura;
        return f;
    };
    // The field order here is the packet's column order: three text columns, then twelve monthly
    // Money columns, then TITULO, ID and FILTRO.
    QList<PacketField> campos = {texto("RECEITA", 10), texto("NOME", 45), texto("TIPO", 2)};
    for (const QString &m : meses) {
        PacketField f;
        f.name = m;
        f.type = QStringLiteral("r8");
        f.subtype = QStringLiteral("Money");
        campos << f;
    }
    campos << texto("TITULO", 2) << texto("ID", 5) << texto("FILTRO", 150);
    DataPacket p(campos);
    // ID, RECEITA, NOME, TITULO, TIPO, FILTRO and the monthly base amount in centavos (0: none).
    const struct {
        const char *id, *receita, *nome, *titulo, *tipo, *filtro;
        long long base;
    } linhas[] = {
        {"00010", "0100.00.00", "ADMINISTRACAO DIRETA", "VA", "", "", 250000000},
        {"00020", "0200.00.00", "ADMINISTRACAO INDIRETA", "TI", "", "+00030+00040+00050", 0},
        {"00030", "0300.00.00", "  Autarquias", "VA", "", "", 18500000},
        {"00040", "0400.00.00", "  Fundações Públicas", "VA", "", "", 4200000},
        {"00050", "0500.00.00", "  Empresas Públicas Dependentes", "VA", "", "", 0},
        {"00060", "0600.00.00", "  SubTotal", "TI", "", "+00010+00030+00040+00050", 0},
        {"00070", "0700.00.00", "(-) DEDUÇÕES", "TI", "", "", 0},
        {"00080", "1710.00.00", "  Receita Transf Intrag Adm Dir/Ind e Fund", "VA", "TI", "", 0},
        {"00090", "1210.29.00", "  Contrib Serv Reg Propr Previdência", "VA", "", "", 2350000},
        {"00100", "1210.46.00", "  Compensação Financ entre Reg Previdência", "VA", "", "", 310000},
        {"00110", "1724.00.00", "  FUNDEF", "VA", "FU", "", 0},
        {"00120", "1900.00.00", "  Anulação de Restos a Pagar", "VA", "RP", "", 45000},
        {"00130", "2000.00.00", "  Outras", "VA", "OD", "", 0},
        {"00140", "2100.00.00", "  SubTotal", "TI", "", "+00080+00090+00100+00110+00120+00130", 0},
        {"00300", "3000.00.00", "RECEITA CORRENTE LÍQUIDA", "TI", "", "00060+00140-", 0},
    };
    // The later exercise a little larger (2 % a year over an arbitrary base year).
    const long long anoFator = 100 + 2 * ((ano % 10) + 1);
    for (const auto &l : linhas) {
        // append takes its values in column order, so it fills only RECEITA, NOME and TIPO; the
        // other columns are set by name below.
        const int i = p.append({QString::fromLatin1(l.receita), QString::fromUtf8(l.nome), QString::fromLatin1(l.tipo)});
        p.setValue(i, QStringLiteral("TITULO"), QString::fromLatin1(l.titulo));
        p.setValue(i, QStringLiteral("ID"), QString::fromLatin1(l.id));
        // An empty filter is skipped, which leaves that column unset.
        if (*l.filtro)
            p.setValue(i, QStringLiteral("FILTRO"), QString::fromLatin1(l.filtro));
        // Lines with a zero base, such as the TI totals and the empty lines, get no monthly
        // amounts.
        if (l.base == 0)
            continue;
        for (int m = 0; m < 12; ++m) {
            // Each step is an integer division that truncates. With ano 2014, anoFator is 100 +
            // 2*(4+1) = 110. A base of 18500000 at escala 1 then gives 20350000 centavos in
            // JANEIRO and 22588500 in DEZEMBRO (×111/100).
            const long long centavos = l.base * escala * anoFator / 100 * (100 + m) / 100;
            p.setValue(i, meses[m], Decimal::fromCentavos(centavos).toString());
        }
    }
    const QString relativo = QStringLiteral("ARQ%1/LC101_Anexo3_%2.xml").arg(exercicio).arg(ano);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(pasta + QStringLiteral("ARQ%1").arg(exercicio)))
        throw DataPacketError(QStringLiteral("Não é possível criar o diretório: ") + pasta + QStringLiteral("ARQ%1").arg(exercicio));
    p.save(pasta + relativo);
    return relativo;
}

} // namespace tcepe::demo
