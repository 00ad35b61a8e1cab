// Requests of korvane-cli to the running instance: the wire format, and a round trip through the
// instance socket (answered now, answered later, not understood, no instance at all).
#include "platform/instance_request.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <future>

#include "platform/instance_call.h"
#include "platform/local_instance.h"
#include "platform/poll_event_loop.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using std::chrono::milliseconds;

TEST(InstanceRequestFormatTest, WordsAndRepliesComeBackAsSent) {
  const InstanceRequest request{
      kInstanceRequestVersion,
      {"/home/u/.config/korvane", "profile set", "store", "1", std::string("\0\x01\xff", 3), ""}};
  const auto bytes = EncodeInstanceRequest(request);
  const auto header = DecodeInstanceRequestHeader(std::span(bytes).first(kInstanceRequestHeaderSize));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->version, kInstanceRequestVersion);
  ASSERT_EQ(header->bodySize, bytes.size() - kInstanceRequestHeaderSize);
  EXPECT_EQ(DecodeInstanceRequestBody(std::span(bytes).subspan(kInstanceRequestHeaderSize)), request.words);
  // The first twelve bytes are an instance message's, with a number of its own.
  EXPECT_FALSE(DecodeInstanceMessage(std::span(bytes).first(kInstanceMessageSize)));

  const InstanceReply reply{kInstanceRequestVersion, InstanceOutcome::CarriedOut, 5, "out\n", "err\n"};
  const auto encoded = EncodeInstanceReply(reply);
  const auto decoded = DecodeInstanceReply(std::span(encoded).subspan(4));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->status, 5);
  EXPECT_EQ(decoded->out, "out\n");
  EXPECT_EQ(decoded->err, "err\n");
}

struct DamagedCase {
  const char* name;
  void (*damage)(std::vector<std::uint8_t>& body);
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.name;
}

class InstanceRequestDamagedTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(InstanceRequestDamagedTest, IsNotTaken) {
  const auto bytes = EncodeInstanceRequest({kInstanceRequestVersion, {"a", "bc"}});
  std::vector<std::uint8_t> body(bytes.begin() + kInstanceRequestHeaderSize, bytes.end());
  GetParam().damage(body);
  EXPECT_FALSE(DecodeInstanceRequestBody(body));
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, InstanceRequestDamagedTest,
    testing::Values(DamagedCase{"cut_short", [](std::vector<std::uint8_t>& b) { b.pop_back(); }},
                    DamagedCase{"one_byte_more", [](std::vector<std::uint8_t>& b) { b.push_back(0); }},
                    DamagedCase{"count_too_high", [](std::vector<std::uint8_t>& b) { b[0] = 3; }},
                    DamagedCase{"count_beyond_any_body", [](std::vector<std::uint8_t>& b) { b[3] = 0xFF; }},
                    DamagedCase{"word_longer_than_body", [](std::vector<std::uint8_t>& b) { b[4] = 0x40; }},
                    DamagedCase{"empty", [](std::vector<std::uint8_t>& b) { b.clear(); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(InstanceRequestFormatTest, AHeaderOverTheLimitOrWithoutThePairIsNotARequest) {
  auto bytes = EncodeInstanceRequest({kInstanceRequestVersion, {"x"}});
  auto header = std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + kInstanceRequestHeaderSize);
  auto tooLong = header;
  tooLong[kInstanceMessageSize + 6] = 0x10;  // a body of a megabyte and more
  EXPECT_FALSE(DecodeInstanceRequestHeader(tooLong));
  auto otherPair = header;
  otherPair[4] ^= 1;
  EXPECT_FALSE(DecodeInstanceRequestHeader(otherPair));
}

class InstanceCallTest : public testing::Test {
 protected:
  InstanceCallTest() { ::chmod(dir_.Path().c_str(), 0700); }
  std::filesystem::path Socket() const { return dir_ / "korvane.socket"; }

  void Listen() {
    server_ = std::make_unique<InstanceServer>(
        loop_, [this](InstanceMessage m) { messages_.push_back(m); },
        InstanceServer::Limits{4, milliseconds(100)});
    ASSERT_FALSE(server_->Listen(Socket()));
  }

  // Calls from another thread while this one runs the server's loop.
  InstanceCall Call(const InstanceRequest& request) {
    std::atomic<bool> done = false;
    auto call = std::async(std::launch::async, [&] {
      auto r = CallInstance(Socket(), request, milliseconds(5000));
      done = true;
      loop_.Post([] {});
      return r;
    });
    loop_.WaitUntil([&] { return done.load(); });
    return call.get();
  }

  test::TempDir dir_;
  PollEventLoop loop_;
  std::unique_ptr<InstanceServer> server_;
  std::vector<InstanceMessage> messages_;
};

TEST_F(InstanceCallTest, TheHandlersReplyComesBack) {
  Listen();
  std::vector<std::string> seen;
  server_->SetRequestHandler([&](const InstanceRequest& r, InstanceServer::Answer answer) {
    seen = r.words;
    answer({kInstanceRequestVersion, InstanceOutcome::CarriedOut, 3, "", "no receiver\n"});
  });
  const InstanceCall call = Call({kInstanceRequestVersion, {"folder", "upload", "upload", ""}});
  ASSERT_EQ(call.result, InstanceCall::Result::Answered);
  EXPECT_EQ(call.reply.status, 3);
  EXPECT_EQ(call.reply.err, "no receiver\n");
  EXPECT_EQ(seen, (std::vector<std::string>{"folder", "upload", "upload", ""}));
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(server_->OpenConnections(), 0u);
}

// The answer may come after the work, from a later turn of the loop: the connection waits for it
// past the time a silent connection is given.
TEST_F(InstanceCallTest, AnAnswerGivenLaterStillArrives) {
  Listen();
  InstanceServer::Answer kept;
  server_->SetRequestHandler([&](const InstanceRequest&, InstanceServer::Answer answer) {
    kept = std::move(answer);
    loop_.StartTimer(milliseconds(300), false, [&] {
      kept({kInstanceRequestVersion, InstanceOutcome::CarriedOut, 0, "done\n", ""});
    });
  });
  const InstanceCall call = Call({kInstanceRequestVersion, {"f", "upload", "upload", ""}});
  ASSERT_EQ(call.result, InstanceCall::Result::Answered);
  EXPECT_EQ(call.reply.out, "done\n");
}

TEST_F(InstanceCallTest, WithoutAHandlerOrForAnotherVersionItIsNotUnderstood) {
  Listen();
  EXPECT_EQ(Call({kInstanceRequestVersion, {"f"}}).reply.outcome, InstanceOutcome::NotUnderstood);
  int handled = 0;
  server_->SetRequestHandler([&](const InstanceRequest&, InstanceServer::Answer answer) {
    ++handled;
    answer({});
  });
  const InstanceCall call = Call({kInstanceRequestVersion + 1, {"f"}});
  ASSERT_EQ(call.result, InstanceCall::Result::Answered);
  EXPECT_EQ(call.reply.outcome, InstanceOutcome::NotUnderstood);
  EXPECT_EQ(handled, 0);
}

TEST_F(InstanceCallTest, TheTwoMessagesStillWork) {
  Listen();
  server_->SetRequestHandler([](const InstanceRequest&, InstanceServer::Answer answer) { answer({}); });
  std::atomic<bool> done = false;
  auto sent = std::async(std::launch::async, [&] {
    auto r = SendInstanceRequest(Socket(), InstanceMessage::Show, {milliseconds(5000), milliseconds(0)});
    done = true;
    loop_.Post([] {});
    return r;
  });
  loop_.WaitUntil([&] { return done.load(); });
  EXPECT_EQ(sent.get(), InstanceRequestResult::Delivered);
  EXPECT_EQ(messages_, (std::vector<InstanceMessage>{InstanceMessage::Show}));
}

TEST_F(InstanceCallTest, NoInstanceIsToldAtOnce) {
  EXPECT_EQ(CallInstance(Socket(), {kInstanceRequestVersion, {"f"}}, milliseconds(5000)).result,
            InstanceCall::Result::NoInstance);
}

}  // namespace
}  // namespace korvane
