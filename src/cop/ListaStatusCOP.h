// The COP run's status list: one line per section ("R - Registro de Receitas"), with its state
// ("2" being filled, "1" generated, "3" nothing found, "0" incorrect data), the number of
// records, the date and the errors.
#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tcepe::cop {

class ListaStatusCOP : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Coluna { Arquivo, Linhas, Data, Erros };
    static constexpr int kColunas = 4;
    static constexpr int CodigoRole = Qt::UserRole + 1;

    struct Linha {
        QString nome;
        QString codigo;
        std::optional<int> linhas;
        QDate data;
        std::optional<int> erros;
    };

    explicit ListaStatusCOP(QObject *parent = nullptr);

    void limpar();
    // A new line in the state being filled.
    void inicia(const QString &nome);
    // The current line: generated with `registros` (nothing found when 0).
    void conclui(int registros);

    int quantidade() const { return int(linhas_.size()); }
    const Linha &linha(int i) const { return linhas_.at(size_t(i)); }

    void setRelogio(std::function<QDate()> relogio) { relogio_ = std::move(relogio); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Linha> linhas_;
    std::function<QDate()> relogio_;
};

// The legend of a state: "Dados incorretos no arquivo", "Gerado com Sucesso", "Sendo Preenchido",
// "Nenhuma Informação Encontrada".
QString legendaStatusCOP(const QString &codigo);

} // namespace tcepe::cop
