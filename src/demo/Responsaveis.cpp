// The technical officers and the interim manager of the sample.
#include "demo/Responsaveis.h"

#include "demo/Aleatorio.h"
#include "demo/Documentos.h"

#include <QDate>

namespace tcepe::demo {

namespace {

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

void escreverResponsaveis(Carga &carga, const Cadastro &cad, int ano, int gestores)
{
    // ATIVO: null until "Desativar esse Responsável" is touched, "N" ticked, "S" unticked. The
    // officer who sends the remittance never touched it; a former officer was deactivated (never
    // sent); the office's technician was registered, deactivated by mistake and reactivated.
    Aleatorio rng(std::uint64_t(ano), "tecnicos");
    GeradorDocumentos docs(rng);
    const Endereco &e = cad.tecnicoEndereco;
    Carga::Tabela &t = carga.tabela(u8("TCEPI_RESPOSANVEL"),
                                    u8("CODIGO,CPF,CRC,NOME,TIPO,RAZAO,CNPJ,DDDFONE,FONE,CELULAR,EMAIL,ENDERECO,NUMERO,"
                                       "COMPLEMENTO,BAIRRO,MUNICIPIO,ESTADO,CEP,ATIVO")
                                        .split(u','));
    t.inserir({1, soDigitos(cad.tecnico.cpf), cad.tecnicoCrc, cad.tecnico.nome, cad.tecnico.tipo, cad.tecnicoRazao,
               cad.tecnicoCnpj, u8("87"), cad.tecnicoFone, cad.tecnicoCelular, cad.tecnico.email, e.logradouro, e.numero,
               u8("SALA 2"), e.bairro, e.cidade, e.uf, soDigitos(e.cep), nullptr});
    t.inserir({2, soDigitos(docs.cpf()), u8("009876"), u8("MARCOS ANTÔNIO FERRAZ"), u8("1"), u8("FERRAZ CONTABILIDADE LTDA"),
               soDigitos(docs.cnpj()), u8("81"), u8("32221100"), u8("98877665"), u8("marcos.ferraz@ferrazcontabil.com.br"),
               u8("RUA DA AURORA"), u8("300"), nullptr, u8("BOA VISTA"), u8("RECIFE"), u8("PE"), u8("50050000"), u8("N")});
    t.inserir({3, soDigitos(docs.cpf()), u8("021345"), u8("LUANA PEREIRA DE SOUZA"), u8("2"), cad.tecnicoRazao,
               cad.tecnicoCnpj, u8("87"), cad.tecnicoFone, nullptr, u8("luana.souza@contabilidadepublica.com.br"),
               e.logradouro, e.numero, u8("SALA 2"), e.bairro, e.cidade, e.uf, soDigitos(e.cep), u8("S")});

    // The secretary of unit 03001 stands in as the manager of unit 04001 for two weeks of March,
    // beside its whole-year manager: a period that starts and ends within one month.
    carga.tabela(u8("TCEPI_GESTOR"), u8("CODIGO,CODIGO_AG,UNIDADE,DTINI,DTFIM").split(u','))
        .inserir({gestores + 1, 13, u8("04001"), QDate(ano, 3, 11), QDate(ano, 3, 22)});
}

} // namespace tcepe::demo
