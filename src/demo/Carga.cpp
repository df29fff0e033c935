// Bulk loader of the sample databases over the data layer. Each value is converted here to its
// column's own type (read from the catalogue once per table), so every row binds to the
// statement's typed message and the sample's rounding is the program's, not the engine's.
#include "Carga.h"

#include "core/db/Database.h"
#include "core/db/DatabaseError.h"

#include <optional>

namespace tcepe::demo {

namespace {

// What a column takes, as the catalogue declares it.
struct Coluna {
    enum class Tipo { Numero, Texto, Data, Real, Outro };
    QString nome;
    Tipo tipo = Tipo::Outro;
    int escala = 0;      // digits after the point of a NUMERIC/DECIMAL; 0 for integers
    int caracteres = 0;  // length of a CHAR/VARCHAR; 0 when unknown
};

// RDB$FIELDS.RDB$FIELD_TYPE codes.
Coluna::Tipo tipoDoCatalogo(std::int64_t tipo)
{
    switch (tipo) {
    case 7:  // SMALLINT
    case 8:  // INTEGER
    case 16: // BIGINT, NUMERIC, DECIMAL
        return Coluna::Tipo::Numero;
    case 14: // CHAR
    case 37: // VARCHAR
        return Coluna::Tipo::Texto;
    case 12: // DATE
        return Coluna::Tipo::Data;
    case 10: // FLOAT
    case 27: // DOUBLE PRECISION
        return Coluna::Tipo::Real;
    default:
        return Coluna::Tipo::Outro;
    }
}

std::vector<Coluna> colunasDaTabela(db::Transaction &tx, const QString &tabela, const QStringList &nomes)
{
    std::map<QString, Coluna> catalogo;
    const db::Rows linhas = tx.query(QStringLiteral(
        "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SCALE, 0), "
        "COALESCE(F.RDB$CHARACTER_LENGTH, 0) FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ?"),
        {tabela.toUpper()});
    for (const db::Row &l : linhas) {
        Coluna c;
        c.nome = l[0].toString();
        c.tipo = tipoDoCatalogo(l[1].intOr());
        c.escala = int(-l[2].intOr());
        c.caracteres = int(l[3].intOr());
        catalogo[c.nome] = c;
    }
    std::vector<Coluna> out;
    for (const QString &nome : nomes) {
        const auto it = catalogo.find(nome.trimmed().toUpper());
        if (it != catalogo.end()) {
            out.push_back(it->second);
        } else {
            // A name the catalogue spells otherwise: its value goes to the engine as it is.
            Coluna c;
            c.nome = nome;
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------------------------

struct Carga::Tabela::Impl {
    QString nome;
    QString sql;
    std::vector<Coluna> colunas;
    std::optional<db::Statement> instrucao; // prepared in the loader's current transaction
    db::Params valores;                     // reused row after row

    [[noreturn]] void erro(const Coluna &c, const QString &texto) const
    {
        throw db::DatabaseError(QStringLiteral("inserir em ") + nome, 0, 0,
                                {QStringLiteral("Coluna %1: %2").arg(c.nome, texto)});
    }

    // The value as its column keeps it: an integer scaled up to a NUMERIC, a decimal rounded
    // half away from zero to the column's scale, anything into a text column as text.
    db::Value converter(const Coluna &c, const db::Value &v) const
    {
        if (v.isNull())
            return v;
        const auto &s = v.storage();
        switch (c.tipo) {
        case Coluna::Tipo::Numero:
            if (auto pi = std::get_if<std::int64_t>(&s))
                return c.escala > 0 ? db::Value(Decimal::fromInteger(*pi).withScale(c.escala)) : v;
            if (auto pd = std::get_if<Decimal>(&s))
                return pd->rounded(c.escala).withScale(c.escala);
            erro(c, QStringLiteral("número esperado."));
        case Coluna::Tipo::Texto: {
            QString texto = v.toString();
            if (c.caracteres > 0 && texto.size() > c.caracteres)
                erro(c, QStringLiteral("texto longo demais: ") + texto);
            return texto;
        }
        case Coluna::Tipo::Data:
            if (const auto data = v.toDate())
                return *data;
            erro(c, QStringLiteral("data esperada."));
        case Coluna::Tipo::Real:
            if (const auto x = v.toDouble())
                return *x;
            erro(c, QStringLiteral("número esperado."));
        case Coluna::Tipo::Outro:
            break;
        }
        return v;
    }
};

Carga::Tabela::Tabela(std::unique_ptr<Impl> d) : d_(std::move(d)) {}
Carga::Tabela::~Tabela() = default;

void Carga::Tabela::inserir(const db::Value *valores, size_t n)
{
    Impl &d = *d_;
    if (n != d.colunas.size())
        throw db::DatabaseError(QStringLiteral("inserir em ") + d.nome, 0, 0,
                                {QStringLiteral("%1 valores para %2 colunas.").arg(n).arg(d.colunas.size())});
    d.valores.clear();
    for (size_t i = 0; i < n; ++i)
        d.valores.push_back(d.converter(d.colunas[i], valores[i]));
    try {
        // query(), not execute(): the count of changed rows would cost one more call to the
        // engine per row, and an INSERT ... VALUES changes exactly one.
        (void)d.instrucao->query(d.valores);
    } catch (const db::DatabaseError &e) {
        throw db::DatabaseError(QStringLiteral("inserir em ") + d.nome, e.gdsCode(), e.sqlCode(), e.lines());
    }
    ++linhas_;
}

// ---------------------------------------------------------------------------------------------

struct Carga::Impl {
    QString base;
    db::Connection conexao;
    std::optional<db::Transaction> transacao;
    std::map<QString, std::unique_ptr<Tabela>> tabelas;
    std::map<QString, long> linhas; // of the statements already closed

    // No undo log: a failed load is thrown away whole, never rolled back row by row.
    void iniciar()
    {
        db::TransactionOptions o;
        o.isolation = db::Isolation::Snapshot;
        o.autoUndo = false;
        transacao.emplace(conexao, o);
    }
    void fecharTabelas()
    {
        for (const auto &[nome, t] : tabelas)
            linhas[nome] += t->linhas();
        tabelas.clear();
    }
    ~Impl()
    {
        // Statements before their transaction, the transaction (rolled back) before the connection.
        fecharTabelas();
        transacao.reset();
    }
};

Carga::Carga(const QString &database) : d_(std::make_unique<Impl>())
{
    d_->base = database;
    // The load is thrown away whole when it fails, so it needs no synchronous writes;
    // concluir() turns them back on.
    db::ConnectionSettings s;
    s.forcedWrites = false;
    s.pageBuffers = 8192;
    d_->conexao = db::Connection::open(database, s);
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
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    // Table and column names are the program's own constants.
    t->sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(nome, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    t->instrucao.emplace(*d_->transacao, t->sql);
    t->colunas = colunasDaTabela(*d_->transacao, nome, colunas);
    t->valores.reserve(colunas.size());
    auto &ref = d_->tabelas[nome];
    ref = std::make_unique<Tabela>(std::move(t));
    return *ref;
}

void Carga::confirmar()
{
    // A statement lives in its transaction: each table's is prepared again in the next one.
    for (auto &[nome, t] : d_->tabelas)
        t->d_->instrucao.reset();
    d_->transacao->commit();
    d_->iniciar();
    for (auto &[nome, t] : d_->tabelas)
        t->d_->instrucao.emplace(*d_->transacao, t->d_->sql);
}

void Carga::concluir()
{
    d_->fecharTabelas();
    d_->transacao->commit();
    d_->transacao.reset();
    d_->conexao.close();
    escritaSincrona(d_->base, true);
}

void Carga::escritaSincrona(const QString &database, bool ligada)
{
    db::ConnectionSettings s;
    s.forcedWrites = ligada;
    db::Connection::open(database, s).close();
}

std::map<QString, long> Carga::contagem() const
{
    std::map<QString, long> out = d_->linhas;
    for (const auto &[nome, t] : d_->tabelas)
        out[nome] += t->linhas();
    return out;
}

} // namespace tcepe::demo
