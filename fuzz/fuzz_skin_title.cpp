// The title reader on arbitrary bytes: the length byte and the title, nothing after them.
#include "input_file.h"
#include "store/skin_file.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using zorp::fuzz::Require;
    std::string title;
    Require(!zorp::ReadSkinTitle(zorp::fuzz::InputFile::Write(data, size), title),
            "a file that exists is opened");

    // A length byte of 100 or less is an empty title; a file that ends early cuts it short.
    std::string expected;
    if (size > 0) {
        const size_t length = static_cast<size_t>(std::max(int(data[0]) - 100, 0));
        expected.assign(reinterpret_cast<const char *>(data) + 1, std::min(length, size - 1));
    }
    Require(title == expected, "the title is the bytes behind its length byte");
    return 0;
}
