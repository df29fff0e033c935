// Loading the court's code lists from the shared-tables folder and their look-ups.
#include "sagres/TabelasTCE.h"

#include "core/config/IniFile.h"
#include "sagres/FuncoesTCE.h"

#include <stdexcept>

namespace tcepe::sagres {

namespace {

// Key column of every list except the sub-elements.
const QString kCodigo = QStringLiteral("CODIGO");

// The columns that the look-ups search.
QStringList colunasBuscadas(ListaTCE lista)
{
    if (lista == ListaTCE::SubElementoDespesa)
        return {QStringLiteral("ELEMENTO"), QStringLiteral("SUB")};
    return {kCodigo};
}

} // namespace

QString nomeArquivo(ListaTCE lista)
{
    switch (lista) {
    case ListaTCE::ElementoDespesa: return QStringLiteral("VUZUD_ELEMENTODESP_2015.XML");
    case ListaTCE::SubElementoDespesa: return QStringLiteral("VUZUD_SUBELEMDESP_2015.XML");
    case ListaTCE::FonteRecurso: return QStringLiteral("VUZUD_FONTE_RECURSO_2015.XML");
    case ListaTCE::DespesaExtra: return QStringLiteral("VUZUD_DESPESAEXT_2015.XML");
    case ListaTCE::ReceitaExtra: return QStringLiteral("VUZUD_RECEITAEXT_2015.XML");
    case ListaTCE::ReceitaOrcamentaria: return QStringLiteral("VUZUD_RECEITAORC_2014.XML");
    }
    return QString();
}

QString mensagemXmlNaoEncontrado()
{
    return QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\rInstale a Atualização ");
}

QString tituloXmlNaoEncontrado()
{
    return QStringLiteral("ATENÇÃO");
}

TabelasTCE::TabelasTCE(QString pasta) : pasta_(std::move(pasta)) {}

bool TabelasTCE::carrega(ListaTCE lista)
{
    // The slot is cleared first, so a missing file, or a load that throws, leaves the list
    // unloaded instead of keeping a previous version.
    auto &t = tabelas_[size_t(lista)];
    t.reset();
    const QString arquivo = config::findFileIgnoringCase(pasta_, nomeArquivo(lista));
    if (arquivo.isEmpty())
        return false;
    DataPacket dados = DataPacket::load(arquivo);
    for (const QString &coluna : colunasBuscadas(lista))
        if (dados.fieldIndex(coluna) < 0)
            throw DataPacketError(QStringLiteral("Arquivo XML inválido (%1): sem a coluna %2").arg(arquivo, coluna));
    // The packet is stored only after its searched columns were confirmed, so the look-ups can
    // rely on them.
    t = std::move(dados);
    return true;
}

bool TabelasTCE::carregaTabelasDaExportacao(Prompter &prompter)
{
    // The element list is loaded before the funding-source list, and the first missing file stops
    // the loop; the other list is then not attempted.
    for (const ListaTCE lista : {ListaTCE::ElementoDespesa, ListaTCE::FonteRecurso}) {
        if (!carrega(lista)) {
            // The system's words, then which file the user must install.
            prompter.warning(tituloXmlNaoEncontrado(), mensagemXmlNaoEncontrado() +
                                                           QStringLiteral("\r\rArquivo não encontrado: ") + pasta_ +
                                                           nomeArquivo(lista));
            return false;
        }
    }
    return true;
}

bool TabelasTCE::contem(ListaTCE lista, const QString &codigo) const
{
    const auto &t = tabela(lista);
    // An unloaded list contains nothing, unlike the validity checks, which accept anything when
    // their list is absent.
    return t && t->find({kCodigo}, {codigo}) >= 0;
}

bool TabelasTCE::elementoValido(const QString &elemento) const
{
    const QString e = elemento.trimmed();
    if (e.isEmpty() || e == u"00" || !carregada(ListaTCE::ElementoDespesa))
        return true;
    return contem(ListaTCE::ElementoDespesa, e);
}

SubElemento TabelasTCE::subElemento(const QString &elemento, const QString &sub) const
{
    SubElemento r;
    const auto &t = tabela(ListaTCE::SubElementoDespesa);
    if (!t) {
        r.escrito = sub;
        return r;
    }
    bool ok = false;
    // Passing the element through an integer removes blanks and leading zeros: "07" becomes "7",
    // so it matches the list's ELEMENTO text.
    const qlonglong numero = elemento.trimmed().toLongLong(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("'%1' não é um valor inteiro válido").arg(elemento).toStdString());
    const QStringList chave{QStringLiteral("ELEMENTO"), QStringLiteral("SUB")};
    const QString e = QString::number(numero);
    // Marked as verified before either look-up, because from here on the list is consulted
    // whatever the outcome.
    r.verificado = true;
    if (t->find(chave, {e, sub}) >= 0) {
        r.escrito = sub;
        return r;
    }
    // The fallback key is (element, "999"); valido records whether that pair exists, while "999"
    // is written either way.
    r.escrito = QStringLiteral("999");
    r.valido = t->find(chave, {e, r.escrito}) >= 0;
    return r;
}

bool TabelasTCE::fonteRecursoValida(const QString &codigo) const
{
    return !carregada(ListaTCE::FonteRecurso) || contem(ListaTCE::FonteRecurso, codigo.trimmed());
}

bool TabelasTCE::despesaExtraValida(const QString &codigo) const
{
    // Only the digits of the code are compared, so punctuation in the user's code does not prevent
    // a match.
    return !carregada(ListaTCE::DespesaExtra) || contem(ListaTCE::DespesaExtra, SoNumeros(codigo));
}

} // namespace tcepe::sagres
