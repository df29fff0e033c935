// Bulk loader of the sample databases over Firebird's OO API. Input messages are described
// once per statement from the parameters' declared types, so a row costs one execute.
#include "Carga.h"

#include "core/db/DatabaseError.h"
#include "core/db/Database.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <cstring>

using namespace Firebird;

namespace tcepe::demo {

namespace {

IMaster *master()
{
    static IMaster *m = fb_get_master_interface();
    return m;
}

struct Status : ThrowStatusWrapper {
    Status() : ThrowStatusWrapper(master()->getStatus()) {}
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;
    ~Status() { dispose(); }
};

// The engine's status becomes the data layer's error, naming what was being done.
[[noreturn]] void falha(const QString &operacao, IStatus *status)
{
    const ISC_STATUS *vetor = status->getErrors();
    const long gds = vetor[0] == isc_arg_gds ? long(vetor[1]) : 0;
    QStringList linhas;
    char buffer[1024];
    const ISC_STATUS *p = vetor;
    while (fb_interpret(buffer, sizeof buffer, &p) > 0)
        linhas << QString::fromUtf8(buffer);
    throw db::DatabaseError(operacao, gds, int(isc_sqlcode(vetor)), linhas);
}

template <typename F> void protegido(const QString &operacao, F &&f)
{
    try {
        f();
    } catch (const FbException &e) {
        falha(operacao, e.getStatus());
    }
}

constexpr unsigned charsetUtf8 = 4;

} // namespace

// ---------------------------------------------------------------------------------------------

struct Carga::Tabela::Impl {
    QString nome;
    QStringList colunas;
    ITransaction **tra = nullptr; // the loader's current transaction
    IStatement *stmt = nullptr;
    IMessageMetadata *meta = nullptr;
    struct Campo {
        unsigned tipo, tamanho, offset, nullOffset;
        int escala;
    };
    std::vector<Campo> campos;
    std::vector<unsigned char> buffer;

    ~Impl()
    {
        Status st;
        if (meta)
            meta->release();
        if (stmt) {
            try {
                stmt->free(&st);
            } catch (const FbException &) {
                stmt->release();
            }
        }
    }
};

Carga::Tabela::Tabela(std::unique_ptr<Impl> d) : d_(std::move(d)) {}
Carga::Tabela::~Tabela() = default;

void Carga::Tabela::inserir(const db::Value *valores, size_t n)
{
    Impl &d = *d_;
    if (n != d.campos.size())
        throw db::DatabaseError(QStringLiteral("inserir em ") + d.nome, 0, 0,
                                {QStringLiteral("%1 valores para %2 colunas.").arg(n).arg(d.campos.size())});
    unsigned char *buf = d.buffer.data();
    for (size_t i = 0; i < n; ++i) {
        const Impl::Campo &c = d.campos[i];
        const db::Value &v = valores[i];
        short nulo = v.isNull() ? -1 : 0;
        std::memcpy(buf + c.nullOffset, &nulo, sizeof nulo);
        if (v.isNull())
            continue;
        unsigned char *p = buf + c.offset;
        const auto &s = v.storage();
        switch (c.tipo) {
        case SQL_INT64: {
            std::int64_t bruto = 0;
            if (auto pi = std::get_if<std::int64_t>(&s)) {
                bruto = *pi;
                for (int k = 0; k < -c.escala; ++k)
                    bruto *= 10;
            } else if (auto pd = std::get_if<Decimal>(&s)) {
                bruto = pd->scale() > -c.escala ? pd->rounded(-c.escala).withScale(-c.escala).raw()
                                                : pd->withScale(-c.escala).raw();
            } else {
                throw db::DatabaseError(QStringLiteral("inserir em ") + d.nome, 0, 0,
                                        {QStringLiteral("Coluna %1: número esperado.").arg(d.colunas[int(i)])});
            }
            std::memcpy(p, &bruto, sizeof bruto);
            break;
        }
        case SQL_VARYING: {
            const QByteArray bytes = v.toString().toUtf8();
            if (unsigned(bytes.size()) > c.tamanho)
                throw db::DatabaseError(QStringLiteral("inserir em ") + d.nome, 0, 0,
                                        {QStringLiteral("Coluna %1: texto longo demais: %2")
                                             .arg(d.colunas[int(i)], v.toString())});
            const unsigned short len = static_cast<unsigned short>(bytes.size());
            std::memcpy(p, &len, sizeof len);
            std::memcpy(p + 2, bytes.constData(), size_t(bytes.size()));
            break;
        }
        case SQL_TYPE_DATE: {
            const auto data = v.toDate();
            if (!data)
                throw db::DatabaseError(QStringLiteral("inserir em ") + d.nome, 0, 0,
                                        {QStringLiteral("Coluna %1: data esperada.").arg(d.colunas[int(i)])});
            const ISC_DATE dd = master()->getUtilInterface()->encodeDate(
                unsigned(data->year()), unsigned(data->month()), unsigned(data->day()));
            std::memcpy(p, &dd, sizeof dd);
            break;
        }
        case SQL_DOUBLE: {
            const double x = v.toDouble().value_or(0.0);
            std::memcpy(p, &x, sizeof x);
            break;
        }
        default:
            break;
        }
    }
    // The message is built only on failure: this runs once per row.
    Status st;
    try {
        d.stmt->execute(&st, *d.tra, d.meta, buf, nullptr, nullptr);
    } catch (const FbException &e) {
        falha(QStringLiteral("inserir em ") + d.nome, e.getStatus());
    }
    ++linhas_;
}

// ---------------------------------------------------------------------------------------------

struct Carga::Impl {
    QString base;
    IAttachment *att = nullptr;
    ITransaction *tra = nullptr;
    std::map<QString, std::unique_ptr<Tabela>> tabelas;

    void iniciar()
    {
        // No undo log: a failed load is thrown away whole, never rolled back row by row.
        static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait,
                                            isc_tpb_no_auto_undo};
        protegido(QStringLiteral("iniciar transação em ") + base, [&] {
            Status st;
            tra = att->startTransaction(&st, sizeof tpb, tpb);
        });
    }
    std::map<QString, long> linhas; // of the statements already closed
    void fecharTabelas()
    {
        for (const auto &[nome, t] : tabelas)
            linhas[nome] += t->linhas();
        tabelas.clear();
    }
    ~Impl()
    {
        fecharTabelas();
        Status st;
        if (tra) {
            try {
                tra->rollback(&st);
            } catch (const FbException &) {
                tra->release();
            }
        }
        if (att) {
            try {
                att->detach(&st);
            } catch (const FbException &) {
                att->release();
            }
        }
    }
};

namespace {

// Attaches to an embedded database with the host's user; `escritaSincrona` sets the file's
// forced-writes flag, which stays with the database.
IAttachment *anexar(const QString &database, bool escritaSincrona)
{
    const db::ConnectionSettings padrao;
    IAttachment *att = nullptr;
    protegido(QStringLiteral("conectar a ") + database, [&] {
        Status st;
        IXpbBuilder *dpb = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        IProvider *prov = master()->getDispatcher();
        try {
            dpb->insertString(&st, isc_dpb_user_name, padrao.user.toUtf8().constData());
            dpb->insertString(&st, isc_dpb_password, padrao.password.toUtf8().constData());
            dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
            dpb->insertInt(&st, isc_dpb_force_write, escritaSincrona ? 1 : 0);
            dpb->insertInt(&st, isc_dpb_num_buffers, 8192);
            att = prov->attachDatabase(&st, database.toUtf8().constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        } catch (...) {
            prov->release();
            dpb->dispose();
            throw;
        }
        prov->release();
        dpb->dispose();
    });
    return att;
}

} // namespace

Carga::Carga(const QString &database) : d_(std::make_unique<Impl>())
{
    d_->base = database;
    // The load is thrown away whole when it fails, so it needs no synchronous writes;
    // concluir() turns them back on.
    d_->att = anexar(database, false);
    d_->iniciar();
}

Carga::~Carga() = default;

Carga::Tabela &Carga::tabela(const QString &nome, const QStringList &colunas)
{
    auto it = d_->tabelas.find(nome);
    if (it != d_->tabelas.end())
        return *it->second;
    auto t = std::make_unique<Tabela::Impl>();
    t->nome = nome;
    t->colunas = colunas;
    t->tra = &d_->tra;
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    // Table and column names are the program's own constants.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(nome, colunas.join(QStringLiteral(", ")),
                                                                            marcas.join(QStringLiteral(", ")));
    protegido(QStringLiteral("preparar: ") + sql, [&] {
        Status st;
        t->stmt = d_->att->prepare(&st, d_->tra, 0, sql.toUtf8().constData(), SQL_DIALECT_V6, 0);
        IMessageMetadata *declarada = t->stmt->getInputMetadata(&st);
        IMetadataBuilder *b = declarada->getBuilder(&st);
        const unsigned n = declarada->getCount(&st);
        for (unsigned i = 0; i < n; ++i) {
            const unsigned tipo = declarada->getType(&st, i) & ~1u;
            switch (tipo) {
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
                b->setType(&st, i, SQL_INT64 + 1);
                b->setLength(&st, i, sizeof(std::int64_t));
                b->setScale(&st, i, declarada->getScale(&st, i));
                break;
            case SQL_TEXT:
            case SQL_VARYING:
                b->setType(&st, i, SQL_VARYING + 1);
                b->setCharSet(&st, i, charsetUtf8);
                b->setLength(&st, i, declarada->getLength(&st, i));
                break;
            case SQL_TYPE_DATE:
                b->setType(&st, i, SQL_TYPE_DATE + 1);
                b->setLength(&st, i, sizeof(ISC_DATE));
                break;
            default:
                b->setType(&st, i, SQL_DOUBLE + 1);
                b->setLength(&st, i, sizeof(double));
                b->setScale(&st, i, 0);
                break;
            }
        }
        t->meta = b->getMetadata(&st);
        b->release();
        declarada->release();
        t->buffer.assign(t->meta->getMessageLength(&st), 0);
        for (unsigned i = 0; i < n; ++i)
            t->campos.push_back({t->meta->getType(&st, i) & ~1u, t->meta->getLength(&st, i),
                                 t->meta->getOffset(&st, i), t->meta->getNullOffset(&st, i),
                                 t->meta->getScale(&st, i)});
    });
    auto &ref = d_->tabelas[nome];
    ref = std::make_unique<Tabela>(std::move(t));
    return *ref;
}

void Carga::confirmar()
{
    protegido(QStringLiteral("confirmar transação em ") + d_->base, [&] {
        Status st;
        d_->tra->commit(&st);
        d_->tra = nullptr;
    });
    d_->iniciar();
}

void Carga::concluir()
{
    d_->fecharTabelas();
    protegido(QStringLiteral("confirmar transação em ") + d_->base, [&] {
        Status st;
        d_->tra->commit(&st);
        d_->tra = nullptr;
        d_->att->detach(&st);
        d_->att = nullptr;
    });
    escritaSincrona(d_->base, true);
}

void Carga::escritaSincrona(const QString &database, bool ligada)
{
    IAttachment *att = anexar(database, ligada);
    protegido(QStringLiteral("desconectar de ") + database, [&] {
        Status st;
        att->detach(&st);
    });
}

std::map<QString, long> Carga::contagem() const
{
    std::map<QString, long> out = d_->linhas;
    for (const auto &[nome, t] : d_->tabelas)
        out[nome] += t->linhas();
    return out;
}

} // namespace tcepe::demo
