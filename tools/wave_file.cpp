#include "wave_file.h"

#include "byte_writer.h"

namespace zorp::tools {

std::vector<std::uint8_t> WaveBytes(const std::vector<std::uint8_t> &samples) {
    const auto count = static_cast<std::uint32_t>(samples.size());
    const std::uint32_t pad = count % 2;
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 4 + (8 + 18) + (8 + 4) + (8 + count + pad));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 18);
    Put16(out, 1);     // PCM
    Put16(out, 1);     // one channel
    Put32(out, 44100); // samples per second
    Put32(out, 44100); // bytes per second
    Put16(out, 1);     // block alignment
    Put16(out, 8);     // bits per sample
    Put16(out, 0);     // extra size
    PutTag(out, "fact");
    Put32(out, 4);
    Put32(out, count);
    PutTag(out, "data");
    Put32(out, count);
    out.insert(out.end(), samples.begin(), samples.end());
    if (pad)
        out.push_back(128);
    return out;
}

} // namespace zorp::tools
