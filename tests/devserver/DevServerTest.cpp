// Binding: loopback only, and a port that is in use is refused.
#include <sys/stat.h>

#include "tests/devserver/DevServerFixture.h"

namespace devserver_test {
namespace {

TEST(DevServerHostTest, IsLoopbackHost_AcceptsOnlyTheLoopbackInterface) {
  const std::pair<const char*, bool> cases[] = {
      {"127.0.0.1", true}, {"127.1.2.3", true},  {"localhost", true}, {"::1", true},
      {"0.0.0.0", false},  {"10.0.0.1", false},  {"::", false},       {"example.com", false},
      {"", false},         {"128.0.0.1", false},
  };
  for (const auto& [host, loopback] : cases) {
    EXPECT_EQ(devserver::DevServer::IsLoopbackHost(host), loopback) << host;
  }
}

class DevServerTest : public DevServerFixture {};

// The port is left to the system, so the host alone can be the reason for the refusal.
TEST_F(DevServerTest, Bind_RefusesANonLoopbackHost) {
  devserver::DevServer::Options options;
  options.Host = "0.0.0.0";
  options.DataDir = dataDir_;
  options.SharedDataDir = sharedDir_;
  devserver::DevServer server(options);
  EXPECT_FALSE(server.Bind(0));
  EXPECT_NE(server.LastError().find("loopback"), std::string::npos) << server.LastError();
}

TEST_F(DevServerTest, Bind_MakesTheFolderAndDatabaseTheUsersAloneWhateverTheUmask) {
  // A path that cannot be read yields 07777, which equals neither expected mode, so a missing file
  // fails the check.
  const auto modeOf = [](const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777u;
  };
  // A folder an older run made open, and one made anew with a nested parent.
  fs::create_directories(dataDir_);
  fs::permissions(dataDir_, fs::perms(0755));
  for (const fs::path& folder : {dataDir_, root_ / "new" / "data"}) {
    SCOPED_TRACE(folder.string());
    devserver::DevServer::Options options;
    options.DataDir = folder;
    options.SharedDataDir = sharedDir_;
    devserver::DevServer server(options);
    // With a umask of 0 nothing is masked off, so the modes below come from Bind itself. The umask
    // belongs to the whole process, so it is put back before an assertion can leave the test.
    const mode_t old = ::umask(0);
    const bool bound = server.Bind(0);
    ::umask(old);
    ASSERT_TRUE(bound) << server.LastError();
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder / "devserver.sqlite3"), 0600u);
  }
  EXPECT_EQ(modeOf(root_ / "new"), 0700u);
}

TEST_F(DevServerTest, Bind_RefusesAPortInUseAndCreatesTheDataFolder) {
  StartServer();
  EXPECT_TRUE(fs::exists(dataDir_ / "devserver.sqlite3"));
  devserver::DevServer::Options options;
  // A data folder of its own leaves the port as the only thing the two servers share.
  options.DataDir = root_ / "second";
  options.SharedDataDir = sharedDir_;
  devserver::DevServer second(options);
  EXPECT_FALSE(second.Bind(server_->Port()));
  // The refused bind must not disturb the server that holds the port.
  EXPECT_EQ(Send("GET", "/time").Code, 200);
}

}  // namespace
}  // namespace devserver_test
