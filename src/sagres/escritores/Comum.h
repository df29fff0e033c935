// What the writers of the remittance files share: reading a column as text, the period and the
// run's entity filter, and the factory each writer registers.
#pragma once

#include "core/db/Value.h"
#include "sagres/Escritor.h"
#include "sagres/ExportacaoArquivos.h"
#include "sagres/ExportacaoEstado.h"
#include "sagres/FuncoesTCE.h"

#include <memory>

namespace tcepe::sagres::escritores {

using db::texto;

inline bool vazio(const QString &s)
{
    return s.trimmed().isEmpty();
}

// The budget unit as the records carry it: zero-filled to 10.
inline QString unidade(const db::Value &v)
{
    return ZerosEsquerda(texto(v), 10);
}

// What most writers read of the run: the entity filter and the period. The filter holds only
// the run's validated entity numbers; the dates reach SQL as bound values.
class EscritorDoPeriodo : public Escritor {
public:
    using Escritor::Escritor;

protected:
    const FiltroEmpresa &filtro() const { return estado_.filtro; }
    QDate inicio() const { return estado_.periodo.inicio; }
    QDate fim() const { return estado_.periodo.DtFim; }

    // " AND (X.DT_INSERIR >= ? AND X.DT_INSERIR <= ?)" outside January: the register items
    // created or changed in the month.
    QString filtroInsercao(const QString &coluna, db::Params &p) const
    {
        if (!estado_.filtraInsercao())
            return QString();
        p.emplace_back(inicio());
        p.emplace_back(fim());
        return QStringLiteral(" AND (%1 >= ? AND %1 <= ?) ").arg(coluna);
    }
};

template <typename T> FabricaEscritor fabrica()
{
    return [](const EstadoExecucao &e) -> std::unique_ptr<Escritor> { return std::make_unique<T>(e); };
}

} // namespace tcepe::sagres::escritores
