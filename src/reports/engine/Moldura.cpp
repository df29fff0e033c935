// The court's frame and the table → banded pages renderer.
#include "Moldura.h"

#include "Formato.h"
#include "Registry.h"

#include "core/Prompter.h"
#include "core/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

namespace tcepe::reports {

// Builds the court's frame for the annexes and turns a Tabela into a banded Report. CADCLI fields
// are read into DadosCliente, whose signatures feed blocoAssinaturas and assinaturasComoLinhas.
// The emblem comes from the layouts folder through pastaLayouts and brasaoDaPasta, falling back to
// the drawn brasaoPadrao, and is carried in Moldura for cabecalhoTribunal. avisaLayoutLegado keeps
// a process-wide set of the names it has already warned about. relatorioDaTabela maps each column
// type to a Column, copies the rows by column position, then places the table's totals and after
// them the layout's summary band.
DadosCliente dadosDoCliente(const db::Row &cadcli)
{
    // A field missing from the row reads as an empty string, so a missing MEXER becomes year 0
    // through toInt and is then refused by clienteDoExercicio.
    const auto campo = [&](const char *nome) { return cadcli.has(QString::fromLatin1(nome)) ? cadcli[nome].toString().trimmed() : QString(); };
    DadosCliente d;
    d.nome = campo("CLNT1");
    d.ano = campo("MEXER").toInt();
    // Three signatures in a fixed order, each built from a pair of fields; empty fields still
    // produce an entry, so the list always has three.
    d.assinaturas = {{campo("PREN"), campo("PRE")}, {campo("TESN"), campo("TES")}, {campo("CONN"), campo("CON")}};
    return d;
}

DadosCliente clienteDoExercicio(Tdm &sessao)
{
    DadosCliente cliente = dadosDoCliente(sessao.cliente());
    // Any year below 1900 is refused, including the 0 that an absent or non-numeric MEXER gives;
    // the message shows the session's exercise, not the value read.
    if (cliente.ano < 1900)
        throw InvalidOption(QStringLiteral("O Exercício (%1) não é Válido!").arg(sessao.exercicio()).toStdString());
    return cliente;
}

QImage brasaoPadrao()
{
    // A plain heraldic shield: blue field, gold border, a white star over three waves.
    QImage img(240, 280, QImage::Format_ARGB32);
    // Transparent, so only the shield itself covers the page behind it.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath escudo;
    escudo.moveTo(20, 20);
    escudo.lineTo(220, 20);
    escudo.lineTo(220, 150);
    // The two curves meet at (120, 270), the shield's point at the bottom centre.
    escudo.cubicTo(220, 220, 160, 250, 120, 270);
    escudo.cubicTo(80, 250, 20, 220, 20, 150);
    escudo.closeSubpath();
    p.setPen(QPen(QColor(191, 144, 0), 12));
    p.setBrush(QColor(0, 56, 130));
    p.drawPath(escudo);
    QPolygonF estrela;
    // Ten vertices alternate between outer radius 55 and inner radius 22, 36 degrees apart,
    // starting straight up: i = 0 gives (120, 100 - 55) = (120, 45).
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 22 : 55;
        const double a = -M_PI / 2 + i * M_PI / 5;
        estrela << QPointF(120 + r * std::cos(a), 100 + r * std::sin(a));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(estrela);
    p.setPen(QPen(Qt::white, 8));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 3; ++k) {
        QPainterPath onda;
        // The waves lie at y 180, 202 and 224, below the star.
        const double y = 180 + k * 22;
        onda.moveTo(50, y);
        onda.cubicTo(80, y - 15, 100, y + 15, 120, y);
        onda.cubicTo(140, y - 15, 160, y + 15, 190, y);
        p.drawPath(onda);
    }
    return img;
}

QString pastaLayouts(Tdm &sessao)
{
    try {
        // Any std::exception from the configuration lookup becomes an empty folder, which the
        // other functions treat as having no layouts folder.
        return sessao.configuracao().CaminhoSistema(QStringLiteral("RTM"));
    } catch (const std::exception &) {
        return {};
    }
}

QImage brasaoDaPasta(const QString &pastaLayouts)
{
    if (!pastaLayouts.isEmpty()) {
        // A missing or unreadable file gives a null image, and then the drawn emblem is used.
        const QImage img(QDir(pastaLayouts).filePath(kArquivoBrasao));
        if (!img.isNull())
            return img;
    }
    return brasaoPadrao();
}

QString nomeLayoutLegado(const QString &janela)
{
    // Only one leading T is removed: "TBAL" and "BAL" both give "VUZUD_BAL.RTM", and "TTX" gives
    // "VUZUD_TX.RTM".
    return QStringLiteral("VUZUD_%1.RTM").arg(janela.startsWith(QLatin1Char('T')) ? janela.mid(1) : janela);
}

bool avisaLayoutLegado(const QString &pastaLayouts, const QString &janela, Prompter &prompter)
{
    // Static, so the warned names last for the whole process and are shared by every caller; the
    // mutex guards the set against concurrent callers.
    static QMutex trava;
    static QSet<QString> avisados;
    const QString nome = nomeLayoutLegado(janela);
    // With no folder or no such file there is nothing to warn about, and the name is not recorded,
    // so a file that appears later is still reported.
    if (pastaLayouts.isEmpty() || !QFileInfo::exists(QDir(pastaLayouts).filePath(nome)))
        return false;
    {
        // The check and the insert happen under one lock so two callers cannot both warn for the
        // same name; the prompt is shown only after the lock is released.
        QMutexLocker l(&trava);
        if (avisados.contains(nome))
            return false;
        avisados.insert(nome);
    }
    prompter.warning(QStringLiteral("Atenção"), QStringLiteral("%1: layout personalizado ignorado").arg(nome));
    return true;
}

Band cabecalhoTribunal(const Moldura &m)
{
    const Font negrito{9, true};
    const Font normal{8};
    Band b;
    b.height = 24;
    const double x = 22, largura = 110, direita = 140;
    // The left text column starts at 22, past the 18-wide emblem; the right column starts at 140
    // and is right-aligned; the rule at 22 closes the 24-high band.
    b.elements = {Element::picture({0, 0, 18, 20}, m.brasao.isNull() ? brasaoPadrao() : m.brasao),
                  Element::label({x, 0, largura, 0}, QStringLiteral("ESTADO DE PERNAMBUCO"), negrito),
                  Element::label({x, 4.5, largura, 0}, QStringLiteral("TRIBUNAL DE CONTAS"), negrito),
                  Element::label({x, 9, largura, 0}, m.entidade, normal),
                  Element::label({x, 14, largura, 0}, m.titulo, Font{10, true}),
                  Element::label({direita, 0, kFullWidth, 0}, m.anexo, negrito, Align::Right),
                  Element::label({direita, 4.5, kFullWidth, 0}, m.periodo, normal, Align::Right),
                  Element::pageNumber({direita, 9, kFullWidth, 0}, normal),
                  Element::hline(22)};
    return b;
}

Element blocoAssinaturas(const DadosCliente &cliente, double y)
{
    return Element::signatureBlock(y, cliente.assinaturas, Font{7});
}

QStringList cabecalhoComoLinhas(const Moldura &m)
{
    // The left heading lines first, then the right ones, without the page number.
    return {QStringLiteral("ESTADO DE PERNAMBUCO"), QStringLiteral("TRIBUNAL DE CONTAS"), m.entidade, m.titulo, m.anexo, m.periodo};
}

QStringList assinaturasComoLinhas(const DadosCliente &cliente)
{
    QStringList l;
    for (const Signature &s : cliente.assinaturas)
        l << QStringLiteral("%1 - %2").arg(s.name, s.title);
    return l;
}

Report relatorioDaTabela(const Tabela &t, const LayoutTabela &layout)
{
    Report r;
    r.name = t.nome;
    r.page = layout.pagina;
    r.pageHeader = layout.cabecalho;

    // Widths that don't match the column count are dropped and the body's width is shared out: 4
    // columns on a 180-wide body get 45 each.
    std::vector<double> larguras = layout.larguras;
    if (larguras.size() != t.colunas.size())
        larguras.assign(t.colunas.size(), t.colunas.empty() ? 0 : r.page.bodyWidth() / double(t.colunas.size()));

    Section s;
    s.font = layout.fonte;
    s.headingFont = Font{layout.fonte.size, true};
    std::vector<double> xs;
    double x = 0;
    for (size_t i = 0; i < t.colunas.size(); ++i) {
        const ColunaTabela &c = t.colunas[i];
        // A column named in colunasSemTitulo keeps a single heading line, left empty.
        const QStringList titulo = layout.colunasSemTitulo.contains(c.chave) ? QStringList{QString()} : QStringList{c.titulo};
        Column col;
        switch (c.tipo) {
        case TipoColuna::Valor:
            col = Column::money(c.chave, titulo, larguras[i], c.brancoSeZero, false);
            break;
        case TipoColuna::Inteiro:
            col = Column::text(c.chave, titulo, larguras[i], Align::Right);
            col.format = Formato::inteiro();
            break;
        case TipoColuna::Data:
            col = Column::text(c.chave, titulo, larguras[i]);
            col.format = Formato::data();
            break;
        case TipoColuna::Texto:
            // A name longer than its column breaks onto more lines instead of running over
            // the amounts beside it.
            col = Column::text(c.chave, titulo, larguras[i]);
            col.wrap = true;
            break;
        }
        // xs keeps each column's left edge for placing the totals: widths 60, 40, 40 give 0, 60,
        // 100.
        xs.push_back(x);
        x += larguras[i];
        s.columns.push_back(std::move(col));
    }
    s.captions = layout.titulos;
    for (const LinhaTabela &l : t.linhas) {
        Record rec;
        // Cells are matched to columns by position: extra cells are dropped, and a short row
        // leaves its last columns unset.
        for (size_t i = 0; i < t.colunas.size() && i < l.celulas.size(); ++i)
            rec.set(t.colunas[i].chave, l.celulas[i]);
        s.rows.push_back(std::move(rec));
    }
    r.sections.push_back(std::move(s));

    // The totals are the table's: the layout only places them under their columns.
    double y = 0;
    const Font negrito{layout.fonte.size, true};
    // Each total line is a rule at y with its labels 0.6 below it, each label 1 narrower than its
    // column; successive lines are 5 apart.
    for (const LinhaTabela &total : t.totais) {
        r.summary.elements.push_back(Element::hline(y));
        for (size_t i = 0; i < t.colunas.size() && i < total.celulas.size(); ++i) {
            const db::Value &v = total.celulas[i];
            // A null cell leaves that column blank in this total line.
            if (v.isNull())
                continue;
            // Money totals are right-aligned like their column; other columns print the value's
            // own text left-aligned.
            const bool valor = t.colunas[i].tipo == TipoColuna::Valor;
            // Totals print "#,0.00;-#0,0.00": zeros shown.
            const QString texto = valor ? formata(v, Formato::valor()) : v.toString();
            r.summary.elements.push_back(Element::label({xs[i], y + 0.6, larguras[i] - 1, 0}, texto, negrito,
                                                        valor ? Align::Right : Align::Left));
        }
        y += 5;
    }
    // The elements are copied, so the layout is left untouched; with two total lines the summary
    // band is shifted down by 10.
    for (Element e : layout.resumo.elements) {
        e.rect.translate(0, y);
        r.summary.elements.push_back(std::move(e));
    }
    return r;
}

} // namespace tcepe::reports
