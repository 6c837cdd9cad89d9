// Any bytes a process sends the running instance's socket, whole or as far as they have come:
// decoding agrees with encoding, a whole message's prefixes wait for more, a refusal is never
// taken back by more bytes, no argument beyond the bound gets through. The arguments then go
// through the intake that hands them over (in order, within its bounds, batch by batch) and the
// alert about files that cannot be opened (a title and a text, each one line, short together,
// whatever the names).
#include "shell/ArgumentIntake.h"
#include "shell/InstanceMessage.h"
#include "shell/UnopenedFiles.h"
#include "utilities/UnicodeText.h"

#include <cstdio>
#include <cstdlib>

namespace {

using State = instancemessage::Decoded::State;

[[noreturn]] void finding(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void checkDecoding(std::string_view received, const instancemessage::Decoded& decoded)
{
    switch (decoded.state) {
    case State::complete:
        if (instancemessage::encode(decoded.arguments) != received)
            finding("a message decodes to arguments that encode otherwise");
        for (const std::string& argument : decoded.arguments)
            if (argument.size() > instancemessage::longestArgument)
                finding("an argument beyond the bound got through");
        for (const std::size_t cut : {received.size() / 2, received.size() - 1})
            if (cut < received.size() && instancemessage::decode(received.substr(0, cut)).state != State::incomplete)
                finding("a prefix of a whole message does not wait for more");
        break;
    case State::invalid:
        if (received.size() < instancemessage::largestMessage &&
            instancemessage::decode(std::string(received) + "0\n").state != State::invalid)
            finding("more bytes took a refusal back");
        break;
    case State::incomplete:
        if (!decoded.arguments.empty())
            finding("an incomplete message has arguments");
        break;
    }
}

// The arguments the bytes stand for: the message's when they are one, else their lines.
std::vector<std::vector<std::string>> messagesOf(std::string_view received, const instancemessage::Decoded& decoded)
{
    if (decoded.state == State::complete)
        return {decoded.arguments};
    std::vector<std::vector<std::string>> messages(1);
    for (std::size_t start = 0; start <= received.size();) {
        const std::size_t end = std::min(received.find('\n', start), received.size());
        if (messages.back().size() == std::size_t(received.size() % 4))
            messages.emplace_back();
        messages.back().emplace_back(received.substr(start, end - start));
        start = end + 1;
    }
    return messages;
}

void checkIntake(const std::vector<std::vector<std::string>>& messages)
{
    ArgumentIntake intake(ArgumentIntake::Limits{12, 256, 3});
    std::vector<std::string> accepted;
    for (const auto& message : messages) {
        if (intake.push(message))
            accepted.insert(accepted.end(), message.begin(), message.end());
        if (intake.pendingArguments() > 12 || intake.pendingBytes() > 256)
            finding("the intake holds more than its bounds");
    }
    std::vector<std::string> handedOver;
    while (auto batch = intake.take()) {
        if (batch->arguments.size() > 3)
            finding("a batch beyond its size");
        if (batch->more == intake.empty())
            finding("a batch says wrongly whether more follows");
        handedOver.insert(handedOver.end(), batch->arguments.begin(), batch->arguments.end());
    }
    if (handedOver != accepted || intake.pendingArguments() != 0 || intake.pendingBytes() != 0)
        finding("the intake did not hand over what it took, in order");
}

void checkAlert(const std::vector<std::vector<std::string>>& messages)
{
    UnopenedFiles unopened;
    for (const auto& message : messages)
        for (const std::string& argument : message)
            unopened.add(argument, argument.size() % 2 ? UnopenedFiles::Reason::missing : UnopenedFiles::Reason::notRegularFile);
    const UnopenedFiles::Message message = unopened.takeMessage();
    for (const std::string* text : {&message.title, &message.detail})
        for (const char c : *text)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                finding("a control character in the alert");
    if (unicode::scalarCount(message.title) + unicode::scalarCount(message.detail) > 700)
        finding("an alert too long to read");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view received(reinterpret_cast<const char*>(data), size);
    const auto decoded = instancemessage::decode(received);
    checkDecoding(received, decoded);
    const auto messages = messagesOf(received, decoded);
    checkIntake(messages);
    checkAlert(messages);
    return 0;
}
