// The sending-reference corrections of the budget registers: three pages, six groups, each with
// its code field, look-up button, reference drop-down (the year's twelve references, no free
// text) and "Executar". A link found in several groups asks for its group through the look-up.
#pragma once

#include "utilities/Acerto.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace tcepe {
class Tdm;
}

namespace tcepe::utilities::ui {

class TfrmCosulta;

class TfrmAcerto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcerto(Tdm &dm, QWidget *parent = nullptr);

    struct Grupo {
        QGroupBox *caixa = nullptr;
        QLineEdit *codigo = nullptr;
        QToolButton *consulta = nullptr;
        QComboBox *referencia = nullptr;
        QPushButton *executar = nullptr;
        QString vingrupo; // links: the group chosen in the look-up for the code shown
    };
    Grupo &grupo(GrupoAcerto g) { return grupos_[size_t(g)]; }

    void Executar(GrupoAcerto g);
    void Consultar(GrupoAcerto g);

    // How a look-up is shown (over the backdrop by default); tests answer it. Returns the result.
    void setAbreConsulta(std::function<int(TfrmCosulta &)> abre) { abreConsulta_ = std::move(abre); }

    QTabWidget *paginas;
    QPushButton *btnVoltar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Opens the look-up; on OK copies the chosen row into the group. True when a row was chosen.
    bool consulta(GrupoAcerto g, const QString &titulo, const QString &filtro, const db::Params &params,
                  const QString &campo);

    Tdm &dm_;
    std::array<Grupo, 6> grupos_;
    std::function<int(TfrmCosulta &)> abreConsulta_;
};

} // namespace tcepe::utilities::ui
