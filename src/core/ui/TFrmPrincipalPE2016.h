// The main window: a multiple-document frame with the left bar of five groups, the pop-up
// menus, the five status-bar panels and one child window at a time.
#pragma once

#include "core/Inicializacao.h"
#include "core/Session.h"
#include "core/ui/PainelStatus.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QToolButton>
#include <QDialog>

#include <functional>
#include <memory>

namespace tcepe::ui {

class TFrmPrincipalPE2016 : public QMainWindow {
    Q_OBJECT
public:
    TFrmPrincipalPE2016(Tdm &dm, QString operador, QWidget *parent = nullptr);

    // Closes the active visible child and shows `janela` maximised in its place.
    void abrirJanelaFilha(QWidget *janela);
    // The child windows of subsystems built on this library are handed in by the program, so
    // the core never depends on them: the button or pop-up entry named `nome` ("spGerar",
    // "ANEXOS1" ...) is enabled and opens the window `cria` makes, one child at a time.
    void defineJanelaFilha(const QString &nome, std::function<QWidget *()> cria);
    // The same for a window shown modal over the backdrop (registers, relationships,
    // utilities): `cria` makes it, the frame shows it and destroys it when it closes.
    void defineJanelaModal(const QString &nome, std::function<std::unique_ptr<QDialog>()> cria);
    QMdiArea *area() const { return area_; }

    bool EntidadeTipo2() const { return dados_.EntidadeTipo2; }
    PainelStatus *painel(int i) const { return paineis_[i]; }
    QToolButton *botao(const QString &objectName) const;
    QMenu *popRelacionameto() const { return popRelacionameto_; }
    QMenu *popUtil() const { return popUtil_; }
    QMenu *popAnexos() const { return popAnexos_; }

    // The show step: status panels from CADCLI and the one-time migrations.
    void preparar();

public slots:
    void spSairClick();
    void spUnidadeOrcClick();
    void AcertaCadastrosDuplicadorFornecedores1Click();
    void ColetordoSAGRES1Click();
    void BitHelpClick();

protected:
    void showEvent(QShowEvent *event) override;
    // Esc closes the main window only when the frame itself has the focus, not a child window.
    void keyPressEvent(QKeyEvent *event) override;
    // Closing the frame closes its child windows first; a child that refuses keeps it open.
    void closeEvent(QCloseEvent *event) override;

private:
    QToolButton *novoBotao(const QString &nome, const QString &legenda, const QString &dica = {});
    void abrirPopup(QToolButton *botao, QMenu *menu);
    QAction *entrada(QMenu *menu, const QString &nome, const QString &legenda);
    // Enables the button or pop-up entry named `nome` and runs `acao` when it is used.
    void ligaControle(const QString &nome, std::function<void()> acao);

    Tdm &dm_;
    DadosPrincipal dados_;
    bool preparado_ = false;
    QMdiArea *area_ = nullptr;
    PainelStatus *paineis_[5] = {};
    QMenu *popRelacionameto_ = nullptr;
    QMenu *popUtil_ = nullptr;
    QMenu *popAnexos_ = nullptr;
};

} // namespace tcepe::ui
