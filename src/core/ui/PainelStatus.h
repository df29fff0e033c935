// A status-bar panel of fixed width whose text, when longer than the panel, shows its start
// and elides its end ("PREFEITURA MUNICIPAL DE SÃO BEN…"); the whole text stays in the tooltip.
#pragma once

#include <QLabel>

namespace tcepe::ui {

class PainelStatus : public QLabel {
    Q_OBJECT
public:
    explicit PainelStatus(const QString &texto, QWidget *parent = nullptr);

    // What the panel paints: the text, elided at its end when it does not fit.
    QString textoVisivel() const;
    void setText(const QString &texto);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tcepe::ui
