// Word lists of the made-up names. Combinations are drawn until unused, so a large sample
// (scale 50) still gets distinct suppliers and people.
#include "Nomes.h"

#include <vector>

namespace tcepe::demo {

namespace {

// Converts UTF-8 literals to QString in the order given and keeps duplicates, so an entry listed
// twice is present twice in the result.
std::vector<QString> lista(std::initializer_list<const char *> itens)
{
    std::vector<QString> v;
    for (const char *s : itens)
        v.push_back(QString::fromUtf8(s));
    return v;
}

const std::vector<QString> &prenomes()
{
    // Built on the first call only, as a function-local static, and shared by every generator
    // after that; the other word lists below work the same way.
    static const auto v = lista(
        {"ANA", "ANTÔNIO", "BEATRIZ", "BRUNO", "CARLOS", "CLÁUDIA", "DANIEL", "DÉBORA", "EDUARDO", "ELIANE", "FÁBIO",
         "FERNANDA", "FRANCISCO", "GABRIELA", "GERALDO", "HELENA", "HUGO", "IARA", "IVAN", "JOANA", "JOÃO", "JOSÉ",
         "JÚLIA", "LEANDRO", "LÚCIA", "LUIZ", "MARCELO", "MARCOS", "MARIA", "MARTA", "NATÁLIA", "NELSON", "OTÁVIO",
         "PATRÍCIA", "PAULO", "RAFAEL", "RAQUEL", "RENATA", "ROBERTO", "SANDRA", "SEBASTIÃO", "SÍLVIA", "TADEU",
         "TEREZA", "VALÉRIA", "VICENTE", "WAGNER", "WILMA", "ADRIANA", "AMANDA", "CÍCERO", "CRISTIANE", "DIEGO",
         "EDILSON", "GILVAN", "IRACEMA", "JOSEFA", "LINDALVA", "MANOEL", "RAIMUNDO", "SEVERINO", "TAMIRES"});
    return v;
}

const std::vector<QString> &sobrenomes()
{
    static const auto v = lista(
        {"ALBUQUERQUE", "ALENCAR", "ALMEIDA", "ALVES", "ARAÚJO", "BARBOSA", "BARROS", "BEZERRA", "BRAGA", "BRITO",
         "CAVALCANTI", "CORDEIRO", "COSTA", "CRUZ", "DANTAS", "DIAS", "DUARTE", "FARIAS", "FEITOSA", "FERREIRA",
         "FIGUEIREDO", "FREIRE", "GOMES", "GUEDES", "LACERDA", "LEITE", "LIMA", "LINS", "MACHADO", "MACEDO", "MAGALHÃES",
         "MEDEIROS", "MELO", "MENDES", "MONTEIRO", "MORAIS", "MOURA", "NASCIMENTO", "NOGUEIRA", "NUNES", "OLIVEIRA",
         "PAIVA", "PEIXOTO", "PEREIRA", "PINHEIRO", "QUEIROZ", "RAMOS", "REGO", "RIBEIRO", "ROCHA", "SAMPAIO",
         "SANTANA", "SANTOS", "SIQUEIRA", "SOARES", "SOUZA", "TAVARES", "TEIXEIRA", "TORRES", "VASCONCELOS", "VIEIRA"});
    return v;
}

const std::vector<QString> &marcas()
{
    static const auto v = lista(
        {"ARARIPE", "SERRA AZUL", "CHAPADA", "SERTANEJA", "VALE VERDE", "MANDACARU", "CAATINGA", "JUAZEIRO", "BOA VISTA",
         "NOVA ALIANÇA", "PRIMAVERA", "HORIZONTE", "SOL NASCENTE", "PEDRA BRANCA", "TRÊS IRMÃOS", "AVANTE", "PIONEIRA",
         "UNIÃO", "ESTRELA", "CARNAÚBA", "AROEIRA", "IPÊ", "BARAÚNA", "XIQUE-XIQUE", "JATOBÁ", "SÃO JORGE",
         "SANTA LUZIA", "BOM JESUS", "PAJEÚ", "MORRO ALTO", "LAGOA SECA", "PONTAL", "CRUZEIRO", "ATLÂNTICA", "CENTRAL",
         "PROGRESSO", "MODELO", "REAL", "IMPERIAL", "GALVÃO", "MONTE CARMELO", "NORDESTE", "AGRESTE", "VERDES MARES"});
    return v;
}

const std::vector<QString> &ruas()
{
    static const auto v = lista(
        {"RUA DAS ACÁCIAS", "RUA DO COMÉRCIO", "RUA DA MATRIZ", "AVENIDA CENTRAL", "RUA SETE DE SETEMBRO",
         "RUA DOS MARTÍRIOS", "AVENIDA DOS ESTUDANTES", "RUA DO SOL", "TRAVESSA DA LAGOA", "RUA DAS FLORES",
         "RUA NOVA", "AVENIDA DA INDEPENDÊNCIA", "RUA DOS OPERÁRIOS", "RUA DO CRUZEIRO", "RUA DA ESTAÇÃO",
         "AVENIDA SÃO JOSÉ", "RUA DO ROSÁRIO", "RUA DAS PALMEIRAS", "RUA DO AÇUDE", "RUA DA FEIRA"});
    return v;
}

const std::vector<QString> &bairros()
{
    static const auto v = lista({"CENTRO", "SÃO CRISTÓVÃO", "ALTO DO CRUZEIRO", "VILA NOVA", "BELA VISTA", "PLANALTO",
                                 "JARDIM AMÉRICA", "LOTEAMENTO SÃO PEDRO", "NOVO HORIZONTE", "DISTRITO INDUSTRIAL"});
    return v;
}

struct Cidade {
    // Plain UTF-8 literals: cep holds only the two leading digits of the postal code and ddd the
    // area code, both pasted into the strings endereco formats.
    const char *nome, *uf, *cep, *ddd;
};

const Cidade cidades[] = {
    {"VILA NOVA DO SERTÃO", "PE", "56", "87"},  {"SANTA CRUZ DA CHAPADA", "PE", "56", "87"},
    {"SERRA DO PAJEÚ", "PE", "56", "87"},       {"LAGOA DOS CABOCLOS", "PE", "55", "81"},
    {"RECIFE", "PE", "50", "81"},               {"CAMPO ALEGRE DO CARIRI", "CE", "63", "88"},
    {"RIACHO DAS PEDRAS", "PB", "58", "83"},
};

} // namespace

QString cidadeSede()
{
    return QStringLiteral("SÃO BENTO DO ARARIPE");
}

QString ufSede()
{
    return QStringLiteral("PE");
}

QString GeradorNomes::pessoa()
{
    // Each attempt draws a first name and a surname. A second surname comes by chance, or always
    // from the 21st attempt on, and a third from the 41st, so longer combinations are tried as the
    // short ones run out. The loop ends only when a name not yet in usados_ turns up.
    for (int tentativa = 0;; ++tentativa) {
        QString nome = rng_.escolha(prenomes()) + u' ' + rng_.escolha(sobrenomes());
        if (rng_.chance(0.6) || tentativa > 20)
            nome += u' ' + rng_.escolha(sobrenomes());
        if (tentativa > 40)
            nome += u' ' + rng_.escolha(sobrenomes());
        // usados_ is shared with empresa and associacao, so insert().second is false for any name
        // this generator has already handed out, of any kind.
        if (usados_.insert(nome).second)
            return nome;
    }
}

QString GeradorNomes::empresa(const QString &ramo)
{
    // Three of the seven suffix entries are LTDA.
    static const auto sufixos = lista({"LTDA", "LTDA", "LTDA", "EIRELI", "ME", "S.A.", "EPP"});
    for (int tentativa = 0;; ++tentativa) {
        QString nome = ramo + u' ' + rng_.escolha(marcas());
        // After ten failed attempts a surname joins the name, and after thirty another brand; the
        // legal suffix always comes last.
        if (tentativa > 10)
            nome += u' ' + rng_.escolha(sobrenomes());
        if (tentativa > 30)
            nome += u' ' + rng_.escolha(marcas());
        nome += u' ' + rng_.escolha(sufixos);
        // A name over 80 characters is rejected before it is recorded, so a long trade word leads
        // to another attempt rather than a cut name.
        if (nome.size() <= 80 && usados_.insert(nome).second)
            return nome;
    }
}

QString GeradorNomes::associacao(const QString &finalidade)
{
    for (int tentativa = 0;; ++tentativa) {
        // Same scheme as empresa: brand and purpose vary first, a surname joins from the seventh
        // attempt, and a repeated or over-long name is drawn again.
        QString nome = QStringLiteral("ASSOCIAÇÃO ") + rng_.escolha(marcas()) + u' ' + finalidade;
        if (tentativa > 5)
            nome += u' ' + rng_.escolha(sobrenomes());
        if (nome.size() <= 80 && usados_.insert(nome).second)
            return nome;
    }
}

Endereco GeradorNomes::endereco(bool daCidade)
{
    // Street, number (1 to 1999) and district are drawn for every address; only town, postal code
    // and telephone depend on daCidade.
    Endereco e;
    e.logradouro = rng_.escolha(ruas());
    e.numero = QString::number(rng_.inteiro(1, 1999));
    e.bairro = rng_.escolha(bairros());
    if (daCidade) {
        e.cidade = cidadeSede();
        e.uf = ufSede();
        // In the seat town the postal code is always 56.2xx-000 and the phone (87) 38xx-xxxx, the
        // last four digits zero-padded: draws 812 and 34 give (87) 3812-0034.
        e.cep = QStringLiteral("56.%1-000").arg(rng_.inteiro(200, 299));
        e.telefone = QStringLiteral("(87) 3%1-%2").arg(rng_.inteiro(800, 899)).arg(rng_.inteiro(0, 9999), 4, 10, QLatin1Char('0'));
    } else {
        // std::size(cidades) is 7, so the index is drawn between 0 and 6 and any town of the table
        // can come up.
        const Cidade &c = cidades[rng_.inteiro(0, std::size(cidades) - 1)];
        e.cidade = QString::fromUtf8(c.nome);
        e.uf = QString::fromUtf8(c.uf);
        // Each three-digit group is zero-padded: prefix "55" with draws 7 and 123 gives
        // "55.007-123".
        e.cep = QStringLiteral("%1.%2-%3")
                    .arg(QString::fromUtf8(c.cep))
                    .arg(rng_.inteiro(0, 999), 3, 10, QLatin1Char('0'))
                    .arg(rng_.inteiro(0, 999), 3, 10, QLatin1Char('0'));
        e.telefone = QStringLiteral("(%1) 3%2-%3")
                         .arg(QString::fromUtf8(c.ddd))
                         .arg(rng_.inteiro(100, 999))
                         .arg(rng_.inteiro(0, 9999), 4, 10, QLatin1Char('0'));
    }
    return e;
}

QString GeradorNomes::email(const QString &nome, const QString &dominio)
{
    // Decomposition (form D) splits an accented letter into its base letter and a combining mark.
    // The loop below keeps only ASCII letters, so "JOÃO" becomes "joao".
    QString base = nome.toLower().normalized(QString::NormalizationForm_D);
    QString limpo;
    // A space becomes a dot unless a dot was just written, so "MARIA  JOSÉ" with two spaces gives
    // "maria.jose". Digits, hyphens and the combining marks are dropped.
    for (const QChar c : base)
        if (c.isLetter() && c.unicode() < 128)
            limpo += c;
        else if (c == u' ' && !limpo.endsWith(u'.'))
            limpo += u'.';
    // The registers keep e-mails of up to 50 characters.
    if (limpo.size() > 20)
        limpo = limpo.left(20);
    // The cut at 20 characters can end on a dot written for a space, and a name of only spaces
    // leaves only dots. Removing them keeps the local part from ending in a dot.
    while (limpo.endsWith(u'.'))
        limpo.chop(1);
    return limpo + u'@' + dominio;
}

} // namespace tcepe::demo
