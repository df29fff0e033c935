// The corrections window: the six groups on their pages, the guards of "Executar", the
// correction in one transaction, and the look-ups.
#include "utilities/ui/TfrmAcerto.h"

#include "utilities/Referencias.h"
#include "utilities/ui/TfrmCosulta.h"

#include "core/Erros.h"
#include "core/Session.h"
#include "core/ui/ExibeModalComFundo.h"
#include "core/ui/MessageBoxPrompter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tcepe::utilities::ui {

namespace {

// The title of every message this window shows.
const QString kAtencao = QStringLiteral("ATENÇÃO");
// The first part of the message shown when a correction fails, before the error text.
const QString kErro = QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada");

} // namespace

TfrmAcerto::TfrmAcerto(Tdm &dm, QWidget *parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("frmAcerto"));
    setWindowTitle(QStringLiteral("Acerta Informações Gerais para Importação"));
    resize(720, 520);

    auto *titulo = new QLabel(QStringLiteral("  Acerta Informações Gerais para Importação"));
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);

    paginas = new QTabWidget;
    paginas->setObjectName(QStringLiteral("PageControl1"));
    // Three pages are made first; each group box is then placed on one of them by its group.
    QWidget *pagina[3];
    for (int i = 0; i < 3; ++i) {
        pagina[i] = new QWidget;
        new QVBoxLayout(pagina[i]);
    }
    paginas->addTab(pagina[0], QStringLiteral("   ORÇAMENTO   "));
    paginas->addTab(pagina[1], QStringLiteral("   VINCULOS   "));
    paginas->addTab(pagina[2], QStringLiteral("   RECEITAS   "));

    // The object names of each group's widgets are built from the definition's nome.
    for (GrupoAcerto g : kGruposAcerto) {
        const DefinicaoAcerto &d = definicaoAcerto(g);
        Grupo &x = grupo(g);
        x.caixa = new QGroupBox(d.titulo);
        x.caixa->setObjectName(QStringLiteral("gb") + d.nome);
        auto *rotulo = new QLabel(d.rotulo);
        x.codigo = new QLineEdit;
        x.codigo->setObjectName(QStringLiteral("ed") + d.nome);
        rotulo->setBuddy(x.codigo);
        x.consulta = new QToolButton;
        x.consulta->setObjectName(QStringLiteral("btnConsulta") + d.nome);
        x.consulta->setText(QStringLiteral("..."));
        x.consulta->setAccessibleName(d.consulta.titulo);
        x.consulta->setToolTip(d.consulta.titulo);
        auto *rotuloRef = new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"));
        x.referencia = new QComboBox;
        x.referencia->setObjectName(QStringLiteral("cbReferencia") + d.nome);
        rotuloRef->setBuddy(x.referencia);
        x.executar = new QPushButton(QStringLiteral("Executar"));
        x.executar->setObjectName(QStringLiteral("btnExecutar") + d.nome);
        x.executar->setAutoDefault(false);

        auto *grade = new QGridLayout(x.caixa);
        grade->addWidget(rotulo, 0, 0);
        grade->addWidget(x.codigo, 0, 1);
        grade->addWidget(x.consulta, 0, 2);
        grade->addWidget(rotuloRef, 1, 0);
        grade->addWidget(x.referencia, 1, 1);
        grade->addWidget(x.executar, 1, 2);
        grade->setColumnStretch(1, 1);

        // Vinculo goes on page 1, Receita on page 2, and any other group on the first page,
        // "ORÇAMENTO".
        const int p = g == GrupoAcerto::Vinculo ? 1 : (g == GrupoAcerto::Receita ? 2 : 0);
        pagina[p]->layout()->addWidget(x.caixa);

        // A typed code is the code alone: the group of a link comes from the look-up.
        connect(x.codigo, &QLineEdit::textEdited, this, [this, g] { grupo(g).vingrupo.clear(); });
        // Executar and Consultar are told which group's widgets to use.
        tcepe::ui::conectaGuardado(x.executar, &QPushButton::clicked, this, [this, g] { Executar(g); });
        tcepe::ui::conectaGuardado(x.consulta, &QToolButton::clicked, this, [this, g] { Consultar(g); });
    }
    // A stretch after the boxes keeps them at the top of each page.
    for (QWidget *p : pagina)
        static_cast<QVBoxLayout *>(p->layout())->addStretch(1);

    btnVoltar = new QPushButton(QStringLiteral("&Voltar"));
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(paginas, 1);
    layout->addLayout(botoes);
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);

    // This default shows the look-up over the backdrop; setAbreConsulta can replace it.
    abreConsulta_ = [](TfrmCosulta &janela) { return tcepe::ui::ExibeModalComFundo(janela); };
}

void TfrmAcerto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The references are filled once, and Acao's combo tells whether that was done. An empty list
    // leaves it unfilled, so the next show tries again.
    if (grupo(GrupoAcerto::Acao).referencia->count() > 0)
        return;
    const QStringList referencias = referenciasDoAno(dm_.exercicio());
    for (Grupo &x : grupos_) {
        x.referencia->addItems(referencias);
        // Nothing is preselected, so Executar asks for a reference first.
        x.referencia->setCurrentIndex(-1);
    }
}

void TfrmAcerto::Executar(GrupoAcerto g)
{
    const DefinicaoAcerto &d = definicaoAcerto(g);
    Grupo &x = grupo(g);
    Prompter &avisos = dm_.prompter();
    // A reference that is blank or has no date is rejected before the code is checked.
    const std::optional<QDate> dia = dataDaReferencia(x.referencia->currentText());
    if (x.referencia->currentText().trimmed().isEmpty() || !dia) {
        avisos.information(kAtencao, QStringLiteral("Selecione um Referência Antes de Executar ..."));
        x.referencia->setFocus();
        return;
    }
    if (x.codigo->text().trimmed().isEmpty()) {
        avisos.information(kAtencao, d.semCodigo);
        x.codigo->setFocus();
        return;
    }
    try {
        // The request carries the code as typed and the group kept from the last look-up, which is
        // empty if the code was typed.
        PedidoAcerto pedido{g, x.codigo->text(), *dia, x.vingrupo};
        QStringList grupos;
        ResultadoAcerto r = executaAcerto(dm_.Conexao(), pedido, &grupos);
        if (r == ResultadoAcerto::VariosGrupos) {
            // The code exists in several groups: the look-up lists them and the user picks one.
            const QString codigo = x.codigo->text().trimmed();
            const DefinicaoAcerto &v = definicaoAcerto(GrupoAcerto::Vinculo);
            // The look-up is limited to the link's rows for this code. If it is cancelled or no
            // row is chosen, nothing is corrected.
            if (!consulta(g, v.consulta.titulo + QStringLiteral(" - grupos do vínculo ") + codigo,
                          v.consulta.filtro + QStringLiteral("WHERE V.VINCODIGO = ? "), {codigo},
                          QStringLiteral(" AND UPPER(V.VINCODIGONOME) LIKE ")))
                return;
            // The code and group the look-up has just set are read back for a second attempt.
            pedido.codigo = x.codigo->text();
            pedido.vingrupo = x.vingrupo;
            r = executaAcerto(dm_.Conexao(), pedido);
        }
        // Any other result shows no message.
        if (r == ResultadoAcerto::NaoEncontrado)
            avisos.information(kAtencao, d.naoEncontrado);
        else if (r == ResultadoAcerto::Alterado)
            avisos.information(kAtencao, QStringLiteral("Operação Efetuada Com Sucesso!"));
    } catch (const db::DatabaseError &e) {
        // Database and conversion errors both show kErro followed by the error's own text.
        avisos.information(kAtencao, kErro + QStringLiteral("\r\r") + e.message());
    } catch (const ErroConversao &e) {
        avisos.information(kAtencao, kErro + QStringLiteral("\r\r") + e.mensagem());
    }
}

void TfrmAcerto::Consultar(GrupoAcerto g)
{
    // A free look-up with no parameters; focus returns to the code field whatever the outcome.
    const ConsultaAcerto &c = definicaoAcerto(g).consulta;
    consulta(g, c.titulo, c.filtro, {}, c.campo);
    grupo(g).codigo->setFocus();
}

bool TfrmAcerto::consulta(GrupoAcerto g, const QString &titulo, const QString &filtro, const db::Params &params,
                          const QString &campo)
{
    // The column read from the chosen row is always this group's own, even when the title and
    // filter come from the link definition.
    const ConsultaAcerto &c = definicaoAcerto(g).consulta;
    TfrmCosulta janela(dm_.Conexao(), this);
    janela.setWindowTitle(titulo);
    janela.setFiltro(filtro, params);
    janela.setCampo(campo);
    // Any result but Accepted leaves the code and group as they were.
    if (abreConsulta_(janela) != QDialog::Accepted)
        return false;
    Grupo &x = grupo(g);
    const std::optional<db::Row> linha = janela.linhaEscolhida();
    // An accepted look-up with no row chosen clears the code.
    x.codigo->setText(linha ? db::textoAparado((*linha)[c.coluna]) : QString());
    // The group is set only when the row has the group column; otherwise it is cleared.
    x.vingrupo = linha && linha->has(kColunaGrupoVinculo) ? db::textoAparado((*linha)[kColunaGrupoVinculo]) : QString();
    return linha.has_value();
}

} // namespace tcepe::utilities::ui
