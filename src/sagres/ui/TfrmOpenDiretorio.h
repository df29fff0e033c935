// The folder window `TfrmOpenDiretorio` ("Selecione o Diretório"): a folder tree, the chosen
// folder in the status bar always ending with its separator, and "Nova Pasta", "Deletar Pasta"
// (an empty folder only: nothing the user keeps is ever removed), "Selecionar" and "Sair".
#pragma once

#include "core/Prompter.h"

#include <QDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include <functional>
#include <optional>

namespace tcepe::sagres::ui {

class TfrmOpenDiretorio : public QDialog {
    Q_OBJECT
public:
    // Asks the name of a new folder ("Digite o Nome:", "Nova Pasta" by default); none when the
    // user gives up.
    using PedeNome = std::function<std::optional<QString>(QWidget *pai)>;

    // `inicial`: the folder shown selected at opening (the folder box), when it exists.
    TfrmOpenDiretorio(Prompter &prompter, const QString &inicial = {}, QWidget *parent = nullptr);

    void setPedeNome(PedeNome pedeNome) { pedeNome_ = std::move(pedeNome); }

    // The selected folder with its separator at the end ("" when none).
    QString pastaSelecionada() const;
    // Selects a folder of the tree.
    void seleciona(const QString &pasta);
    // The folder accepted by "Selecionar", ending with its separator.
    const QString &pastaEscolhida() const { return escolhida_; }

    QTreeView *arvore() const { return arvore_; }
    QLabel *status() const { return status_; }
    QPushButton *btnNovaPasta() const { return btnNovaPasta_; }
    QPushButton *btnDeletarPasta() const { return btnDeletarPasta_; }
    QPushButton *btnSelecionar() const { return btnSelecionar_; }
    QPushButton *btnSair() const { return btnSair_; }

public slots:
    void NovaPastaClick();
    void DeletarPastaClick();
    void SelecionarClick();

private:
    void atualizaStatus();
    Prompter &prompter_;
    PedeNome pedeNome_;
    QFileSystemModel *modelo_;
    QTreeView *arvore_;
    QLabel *status_;
    QPushButton *btnNovaPasta_;
    QPushButton *btnDeletarPasta_;
    QPushButton *btnSelecionar_;
    QPushButton *btnSair_;
    QString escolhida_;
};

} // namespace tcepe::sagres::ui
