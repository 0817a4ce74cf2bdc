// keltoadr sync over HTTPS with a server whose certificate a private
// authority signed, made at test time: trusted with --cacert, refused
// without it or with another authority's, the host named in the failure.

#include "scripted_sync_fixture.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

// An authority and the server's certificate it signs for 127.0.0.1 in dir,
// and another authority that signs nothing of the server's.
bool MakeCertificates(const fs::path& dir) {
  fs::create_directories(dir);
  const std::string d = "'" + dir.string() + "'";
  const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
  const std::string authority = " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=keyCertSign,cRLSign";
  const std::string script =
      "cd " + d + " && openssl req -x509" + key + "-keyout ca.key -out ca.pem -days 2 -subj /CN=Test-Authority" +
      authority + " && openssl req -x509" + key + "-keyout other.key -out other.pem -days 2 -subj /CN=Other" +
      authority + " && openssl req" + key + "-keyout server.key -out server.csr -subj /CN=127.0.0.1" +
      " && printf 'subjectAltName=IP:127.0.0.1\\n' >san && openssl x509 -req -in server.csr -CA ca.pem"
      " -CAkey ca.key -CAcreateserial -out server.pem -days 2 -extfile san";
  return std::system(("(" + script + ") >/dev/null 2>&1").c_str()) == 0;
}

class SyncOverTls : public SyncWithScript {
 protected:
  void SetUp() override {
    if (std::system("command -v python3 >/dev/null 2>&1 && command -v openssl >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "python3 or openssl is not installed";
    MakeRoot();
    ASSERT_TRUE(MakeCertificates(root_ / "tls")) << "openssl could not make the certificates";
    modes_ = "--tls=" + (root_ / "tls").string();
    scheme_ = "https";
    caFile_ = (root_ / "tls/ca.pem").string();
    StartServer();
    PutOnServer("t.vcf", Card("t-1", "Tia Trusted"));
  }
};

TEST_F(SyncOverTls, ThePrivateAuthorityIsTrustedOnlyWhereGiven) {
  struct Case {
    const char* what;
    std::string cacert;  // --cacert's operand, "" for none
    int status;
    std::string err;  // what the error output holds
  };
  const std::string host = "127.0.0.1:" + port_;
  const std::string untrusted = "keltoadr sync: " + host + ": the server's certificate could not be verified";
  const Case cases[] = {
      {"the authority given", (root_ / "tls/ca.pem").string(), 0, ""},
      {"no authority given", "", 2, untrusted},
      {"another authority given", (root_ / "tls/other.pem").string(), 2, untrusted},
      {"a file that is not there", (root_ / "tls/none.pem").string(), 2,
       "keltoadr sync: --cacert " + (root_ / "tls/none.pem").string() + ": No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root_ / "data");
    fs::create_directories(root_ / "data");
    const ProgramRun ran = Sync(c.cacert.empty() ? "" : "--cacert " + c.cacert);
    EXPECT_EQ(ran.status, c.status) << ran.err;
    if (c.err.empty())
      EXPECT_EQ(ran.err, "");
    else
      EXPECT_EQ(ran.err.substr(0, c.err.size()), c.err) << ran.err;
    EXPECT_EQ(Keltoadr("show Trusted").status, c.status == 0 ? 0 : 1) << c.what;
  }
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
