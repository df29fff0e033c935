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

inline QString texto(const db::Value &v)
{
    return v.isNull() ? QString() : v.toString();
}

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
    explicit EscritorDoPeriodo(const EstadoExecucao &e)
        : filtro_(e.filtro), inicio_(e.periodo.inicio), fim_(e.periodo.DtFim), filtraInsercao_(e.filtraInsercao()),
          chINICIAL_(e.chINICIAL), ano_(e.ano)
    {
    }

protected:
    // " AND (X.DT_INSERIR >= ? AND X.DT_INSERIR <= ?)" outside January: the register items
    // created or changed in the month.
    QString filtroInsercao(const QString &coluna, db::Params &p) const
    {
        if (!filtraInsercao_)
            return QString();
        p.emplace_back(inicio_);
        p.emplace_back(fim_);
        return QStringLiteral(" AND (%1 >= ? AND %1 <= ?) ").arg(coluna);
    }

    FiltroEmpresa filtro_;
    QDate inicio_, fim_;
    bool filtraInsercao_;
    bool chINICIAL_;
    int ano_;
};

template <typename T> FabricaEscritor fabrica()
{
    return [](const EstadoExecucao &e) -> std::unique_ptr<Escritor> { return std::make_unique<T>(e); };
}

} // namespace tcepe::sagres::escritores
