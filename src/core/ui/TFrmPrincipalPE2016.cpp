/*
 * Builds the program's main frame: a sub-window area in the centre, a fixed top bar with Sair, a
 * left tool bar of grouped flat buttons, three pop-up menus and five status panels. Every pop-up
 * entry starts disabled, and several buttons are disabled here. The program later calls
 * defineJanelaFilha or defineJanelaModal with a control's object name, and ligaControle finds that
 * button or entry, enables it and has it open the window through guardado. The first show runs
 * preparar once, which fills two panels and runs the migrations. Closing asks every child window
 * first, so a child that stays open keeps the frame open too.
 */
#include "TFrmPrincipalPE2016.h"

#include "core/Funcoes.h"
#include "core/ui/ExibeModalComFundo.h"
#include "core/ui/MessageBoxPrompter.h"
#include "core/ui/TfrmCaminhoNotas.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace tcepe::ui {

namespace {

// A centred, bold header label on a dark background that heads each group of the left bar; it has
// no click action.
QLabel *grupo(const QString &titulo)
{
    auto *l = new QLabel(titulo);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("QLabel { background: #1f4e79; color: white; font-weight: bold; padding: 4px; }"));
    return l;
}

} // namespace

TFrmPrincipalPE2016::TFrmPrincipalPE2016(Tdm &dm, QString operador, QWidget *parent)
    : QMainWindow(parent), dm_(dm)
{
    setObjectName(QStringLiteral("FrmPrincipalPE2016"));
    // 1. Caption from the files beside the program.
    setWindowTitle(legendaPrincipal(dm_.configuracao().programFolder()));

    // SubWindowView puts each child in a framed sub-window, which abrirJanelaFilha can then
    // maximise.
    area_ = new QMdiArea(this);
    area_->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(area_);

    // Top bar with "Sair".
    auto *topo = addToolBar(QStringLiteral("Topo"));
    topo->setMovable(false);
    auto *spSair = novoBotao(QStringLiteral("spSair"), QStringLiteral("Sair"));
    // The size of its caption: a click beside it on the strip closes nothing.
    spSair->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    topo->addWidget(spSair);
    connect(spSair, &QToolButton::clicked, this, &TFrmPrincipalPE2016::spSairClick);

    // Left bar: five groups of flat buttons.
    auto *barra = new QWidget;
    auto *col = new QVBoxLayout(barra);
    col->setContentsMargins(2, 2, 2, 2);
    col->setSpacing(2);

    col->addWidget(grupo(QStringLiteral("S A G R E S")));
    auto *spGerar = novoBotao(QStringLiteral("spGerar"), QStringLiteral(" Gerar Arquivos          "),
                              QStringLiteral("Gerar Arquivos para o SAGRES"));
    col->addWidget(spGerar);

    col->addWidget(grupo(QStringLiteral("Relacionamentos")));
    auto *spTabelasSAGRES = novoBotao(QStringLiteral("spTabelasSAGRES"), QStringLiteral("Relacionamentos SAGRES"));
    col->addWidget(spTabelasSAGRES);

    col->addWidget(grupo(QStringLiteral("Cadastros")));
    auto *spAgentes = novoBotao(QStringLiteral("spAgentes"), QStringLiteral("Agentes Políticos"));
    auto *spUnidadeOrc = novoBotao(QStringLiteral("spUnidadeOrc"), QStringLiteral("Gestores por Unidade"));
    auto *spOrdenadores = novoBotao(QStringLiteral("spOrdenadores"), QStringLiteral("Ordenadores por Unidade"));
    auto *SpeedButton1 = novoBotao(QStringLiteral("SpeedButton1"), QStringLiteral("Técnico Resp. Envio"));
    for (auto *b : {spAgentes, spUnidadeOrc, spOrdenadores, SpeedButton1})
        col->addWidget(b);

    col->addWidget(grupo(QStringLiteral("Utilitários")));
    auto *spXML = novoBotao(QStringLiteral("spXML"), QStringLiteral(" Utilitários SAGRES"));
    col->addWidget(spXML);

    col->addWidget(grupo(QStringLiteral("Outros")));
    auto *spAnexo = novoBotao(QStringLiteral("spAnexo"), QStringLiteral(" Relatórios                  "),
                              QStringLiteral("Impressão dos Anexos"));
    col->addWidget(spAnexo);
    col->addStretch(1);

    // Hidden, but still a named child, so botao() and ligaControle can find it.
    auto *BitHelp = novoBotao(QStringLiteral("BitHelp"), QStringLiteral("Arquivo de Help"));
    BitHelp->setVisible(false);
    col->addWidget(BitHelp);
    connect(BitHelp, &QToolButton::clicked, this, &TFrmPrincipalPE2016::BitHelpClick);

    // The column widget sits in a fixed tool bar docked on the left, beside the sub-window area.
    auto *esquerda = new QToolBar(QStringLiteral("Menu"));
    esquerda->setMovable(false);
    esquerda->addWidget(barra);
    addToolBar(Qt::LeftToolBarArea, esquerda);

    // Windows that are not part of this build yet stay visible but disabled.
    for (auto *b : {spGerar, spAgentes, spUnidadeOrc, spOrdenadores, SpeedButton1})
        b->setEnabled(false);
    // This connection runs only after something enables the button.
    connect(spUnidadeOrc, &QToolButton::clicked, this, &TFrmPrincipalPE2016::spUnidadeOrcClick);

    // Each menu is a child of the frame, so it is destroyed with it. Its entries are named so that
    // ligaControle can find them by objectName.
    popRelacionameto_ = new QMenu(this);
    popRelacionameto_->setObjectName(QStringLiteral("popRelacionameto"));
    entrada(popRelacionameto_, QStringLiteral("EntidadesORVAparaUnidadeJurisdicionadadoSagres1"),
            QStringLiteral("Entidades ORVA para Unidade Jurisdicionada do Sagres"));
    popRelacionameto_->addSeparator();
    entrada(popRelacionameto_, QStringLiteral("RelacionamentodosVinculosdeAplicao1"),
            QStringLiteral("Relacionamento dos Vinculos de Aplicação"));
    popRelacionameto_->addSeparator();
    entrada(popRelacionameto_, QStringLiteral("RelacionamentodasReceitasdeDeduo2"),
            QStringLiteral("Relacionamento das Receitas de Dedução"));
    entrada(popRelacionameto_, QStringLiteral("RelacionamentodasReceitasExtra1"),
            QStringLiteral("Relacionamento das Receitas Extra"));
    entrada(popRelacionameto_, QStringLiteral("RelacionamentodasDespesasExtra1"),
            QStringLiteral("Relacionamento das Despesas Extra"));

    popUtil_ = new QMenu(this);
    popUtil_->setObjectName(QStringLiteral("popUtil"));
    entrada(popUtil_, QStringLiteral("AcertarRefernciadeEnviodoFornecedor1"),
            QStringLiteral("Acertar Referência de Envio do Fornecedor"));
    popUtil_->addSeparator();
    entrada(popUtil_, QStringLiteral("AcertarEnviodasContasCorrentes1"),
            QStringLiteral("Acertar Referência de Envio das Contas Correntes"));
    popUtil_->addSeparator();
    auto *duplicados = entrada(popUtil_, QStringLiteral("AcertaCadastrosDuplicadorFornecedores1"),
                               QStringLiteral("Acerta Cadastros Duplicador  (Fornecedores)"));
    // Unlike the other entries, this entry and the editor-path entry are enabled and connected
    // here rather than through ligaControle.
    duplicados->setEnabled(true);
    connect(duplicados, &QAction::triggered, this, &TFrmPrincipalPE2016::AcertaCadastrosDuplicadorFornecedores1Click);
    popUtil_->addSeparator();
    entrada(popUtil_, QStringLiteral("AcertaInformaesGeraisparaImportao1"),
            QStringLiteral("Acertar Informações Gerais para Exportação"));
    popUtil_->addSeparator();
    entrada(popUtil_, QStringLiteral("RelatrioparaLocalizarUnidadesOramentriascomEntidadesDiferentes2"),
            QStringLiteral("Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes"));
    popUtil_->addSeparator();
    auto *notas = entrada(popUtil_, QStringLiteral("ColetordoSAGRES1"),
                          QStringLiteral("Caminho do Editor de Texto (Bloco de Notas)"));
    notas->setEnabled(true);
    connect(notas, &QAction::triggered, this, &TFrmPrincipalPE2016::ColetordoSAGRES1Click);

    popAnexos_ = new QMenu(this);
    popAnexos_->setObjectName(QStringLiteral("popAnexos"));
    entrada(popAnexos_, QStringLiteral("ANEXOS1"), QStringLiteral("Imprimir Relatórios [Anexos]"));
    entrada(popAnexos_, QStringLiteral("REGIONAIS1"), QStringLiteral("Imprimir Relatórios [Regionais]"));
    popAnexos_->addSeparator();
    entrada(popAnexos_, QStringLiteral("LC1011"), QStringLiteral("Impressão de Relatórios da LC 101"));
    popAnexos_->addSeparator();
    entrada(popAnexos_, QStringLiteral("PLANILHA1"), QStringLiteral("Gerar Planilha Excel para Tribunal de Contas"));
    popAnexos_->addSeparator();
    entrada(popAnexos_, QStringLiteral("LAYOUTCOP43201"), QStringLiteral("LAYOUT COP [ 4.320 ]"));

    // Each of these buttons pops its own menu just under itself through abrirPopup.
    conectaGuardado(spTabelasSAGRES, &QToolButton::clicked, this,
                    [this, spTabelasSAGRES] { abrirPopup(spTabelasSAGRES, popRelacionameto_); });
    conectaGuardado(spXML, &QToolButton::clicked, this, [this, spXML] { abrirPopup(spXML, popUtil_); });
    conectaGuardado(spAnexo, &QToolButton::clicked, this, [this, spAnexo] { abrirPopup(spAnexo, popAnexos_); });

    // Five centred status panels.
    const int larguras[5] = {70, 300, 130, 130, 200};
    const QString iniciais[5] = {QStringLiteral("2010"), QStringLiteral("Prefeitura Municipal"), operador,
                                 QStringLiteral("Versão : ") + textoVersao(),
                                 QStringLiteral("Corvane Informática - ORVA 8")};
    for (int i = 0; i < 5; ++i) {
        paineis_[i] = new PainelStatus(iniciais[i]);
        // The panels are named Painel0 to Painel4.
        paineis_[i]->setObjectName(QStringLiteral("Painel%1").arg(i));
        paineis_[i]->setAlignment(Qt::AlignCenter);
        paineis_[i]->setFixedWidth(larguras[i]);
        paineis_[i]->setFrameShape(QFrame::Panel);
        paineis_[i]->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(paineis_[i]);
    }
}

// Makes a flat, text-only button that stretches across the width of the column. An empty dica
// gives no tooltip.
QToolButton *TFrmPrincipalPE2016::novoBotao(const QString &nome, const QString &legenda, const QString &dica)
{
    auto *b = new QToolButton;
    b->setObjectName(nome);
    b->setText(legenda);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

// Every entry starts disabled; callers enable it directly or through ligaControle.
QAction *TFrmPrincipalPE2016::entrada(QMenu *menu, const QString &nome, const QString &legenda)
{
    QAction *a = menu->addAction(legenda);
    a->setObjectName(nome);
    a->setEnabled(false);
    return a;
}

// Searches all descendants, including the left bar inside its tool bar. It returns null when no
// button has that name, and ligaControle relies on that to fall back to the menus.
QToolButton *TFrmPrincipalPE2016::botao(const QString &objectName) const
{
    return findChild<QToolButton *>(objectName);
}

void TFrmPrincipalPE2016::abrirPopup(QToolButton *b, QMenu *menu)
{
    // Opens the menu 5 px right of the button's left edge and at its bottom, so it drops down just
    // below the button.
    menu->popup(b->mapToGlobal(QPoint(5, b->height())));
}

void TFrmPrincipalPE2016::abrirJanelaFilha(QWidget *janela)
{
    // Only one child at a time; the current one counts even when the frame lacks focus.
    if (QMdiSubWindow *ativa = area_->currentSubWindow(); ativa && ativa->isVisible())
        ativa->close();
    // Updates are switched off while the child is added and maximised, so the frame does not paint
    // it at its normal size first.
    setUpdatesEnabled(false);
    QMdiSubWindow *sub = area_->addSubWindow(janela);
    // Closing the sub-window deletes it and, with it, the janela it now holds.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    setUpdatesEnabled(true);
}

void TFrmPrincipalPE2016::defineJanelaFilha(const QString &nome, std::function<QWidget *()> cria)
{
    // cria is called on every use, so each click builds a new window.
    ligaControle(nome, [this, cria = std::move(cria)] { abrirJanelaFilha(cria()); });
}

void TFrmPrincipalPE2016::defineJanelaModal(const QString &nome, std::function<std::unique_ptr<QDialog>()> cria)
{
    // The dialog lives only inside this lambda: the unique_ptr destroys it when ExibeModalComFundo
    // returns. If cria returns null, nothing opens.
    ligaControle(nome, [cria = std::move(cria)] {
        if (std::unique_ptr<QDialog> janela = cria())
            ExibeModalComFundo(*janela);
    });
}

// Buttons are searched before the menus, and the first control with the name wins. An unknown name
// throws std::invalid_argument, so a wrong name fails while the window is being set up rather than
// later on a click.
void TFrmPrincipalPE2016::ligaControle(const QString &nome, std::function<void()> acao)
{
    // Each use runs acao through guardado, as the frame's other handlers do.
    auto abre = [this, acao = std::move(acao)] { guardado(this, acao); };
    if (QToolButton *b = botao(nome)) {
        b->setEnabled(true);
        connect(b, &QToolButton::clicked, this, abre);
        return;
    }
    // The menus are searched in this fixed order: relationships, then utilities, then reports.
    for (QMenu *menu : {popRelacionameto_, popUtil_, popAnexos_}) {
        for (QAction *a : menu->actions()) {
            if (a->objectName() == nome) {
                a->setEnabled(true);
                connect(a, &QAction::triggered, this, abre);
                return;
            }
        }
    }
    throw std::invalid_argument("ligaControle: unknown control " + nome.toStdString());
}

// Panels 0 and 1 are set only after lerDadosPrincipal returns. If it throws, they keep their
// initial texts and the migrations do not run. dados_ also feeds EntidadeTipo2().
void TFrmPrincipalPE2016::preparar()
{
    dados_ = lerDadosPrincipal(dm_.Conexao());
    paineis_[0]->setText(dados_.exercicio);
    paineis_[1]->setText(dados_.cliente);
    executarMigracoes(dm_.Conexao());
}

void TFrmPrincipalPE2016::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (preparado_)
        return;
    // The flag is set before preparar runs, so a failed preparar is not tried again on a later
    // show.
    preparado_ = true;
    guardado(this, [this] { preparar(); });
}

void TFrmPrincipalPE2016::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Only the frame's own Esc ends the program. A key a child window let through (a field
        // of the export window, a button) arrives here too: it is the child's, not the frame's.
        const QWidget *foco = focusWidget();
        // The frame closes when nothing has focus, when the frame itself has it, or when the focus
        // is outside the sub-window area, for example on a left-bar button. The key is accepted in
        // every case, so Esc inside a child never reaches the base handler.
        if (!foco || foco == this || !area_->isAncestorOf(foco))
            close();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TFrmPrincipalPE2016::closeEvent(QCloseEvent *event)
{
    // Every child window closes as its own close box would (it saves what it keeps); one that
    // refuses, a run still going on, keeps the program open.
    area_->closeAllSubWindows();
    // closeAllSubWindows asks each child to close. One that refuses stays visible and is found
    // here, and ignoring the event keeps the frame open. Hidden sub-windows do not count.
    for (const QMdiSubWindow *sub : area_->subWindowList())
        if (sub->isVisible()) {
            event->ignore();
            return;
        }
    QMainWindow::closeEvent(event);
}

void TFrmPrincipalPE2016::spSairClick()
{
    // With a child open, the first click closes only that child and a second click closes the
    // frame, which goes through closeEvent.
    guardado(this, [this] {
        if (QMdiSubWindow *ativa = area_->currentSubWindow(); ativa && ativa->isVisible()) {
            ativa->close();
            return;
        }
        close();
    });
}

void TFrmPrincipalPE2016::spUnidadeOrcClick()
{
    guardado(this, [this] { verificaCadastroGestores(dm_.Conexao(), dm_.prompter()); });
}

void TFrmPrincipalPE2016::AcertaCadastrosDuplicadorFornecedores1Click()
{
    guardado(this, [this] { acertaCadastrosDuplicados(dm_.configuracao().programFolder(), dm_.prompter()); });
}

void TFrmPrincipalPE2016::ColetordoSAGRES1Click()
{
    guardado(this, [this] {
        // The dialog lives on the stack and is destroyed as soon as the lambda returns.
        TfrmCaminhoNotas janela(dm_.configuracao(), dm_.prompter(), this);
        ExibeModalComFundo(janela);
    });
}

void TFrmPrincipalPE2016::BitHelpClick()
{
    guardado(this, [this] {
        AbreAjuda(QStringLiteral("::/IDH_Topic30.htm"), dm_.configuracao().programFolder(), dm_.prompter());
    });
}

} // namespace tcepe::ui
