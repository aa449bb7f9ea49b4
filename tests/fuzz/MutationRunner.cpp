// A seeded mutation runner: it takes the libFuzzer flags the project uses, so that the same
// command line would serve a libFuzzer build too:
//   fuzz_answers [-max_total_time=SECONDS] [-runs=N] [-seed=N] CORPUS_DIR_OR_FILE...
// Every corpus input runs once, then mutants of them until the time or the runs are used up. The
// input in hand is kept in "fuzz_answers.input" while it runs, so that a crash leaves it behind.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Defined by the libFuzzer-style entry linked into this program; each input is handed to it
// directly, so a libFuzzer build could use the same entry without this main.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Written before every run and removed only after the last run returns, so a crash leaves in the
// working directory the input that caused it.
constexpr const char* kInputFile = "fuzz_answers.input";

// Pieces a hostile shop puts into answers.
const std::vector<std::string> kTokens = {"null",
                                          "{}",
                                          "[]",
                                          "\"\"",
                                          "true",
                                          "0",
                                          "-1",
                                          "-5",
                                          "-2147483649",
                                          "2147483648",
                                          "99999999999999999999",
                                          "1e308",
                                          "-1.5e300",
                                          "1e-300",
                                          "0.1",
                                          "\"(null)\"",
                                          "\"<null>\"",
                                          "\"\\u0000\"",
                                          "\"\xff\xfe\"",
                                          "\"\xe4\xb8\xad\"",
                                          std::string(300, '['),
                                          std::string(300, '{'),
                                          "\"succeed\":\"1\"",
                                          "\"succeed\":\"0\"",
                                          "\"msg\":\"校验失败\"",
                                          "\"re_num\":",
                                          "\"title\":",
                                          "\"announce_countdown\":",
                                          "\"pro\":",
                                          "\"type\":",
                                          "\"shopNum\":",
                                          "\"out_trade_no\":",
                                          ",",
                                          ":",
                                          "\"",
                                          "\\"};

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty input rather than
// an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The file is truncated and written before the entry is called, so on disk it always holds the
// input now running, never the one before it.
void run(const std::string& input) {
    std::ofstream(kInputFile, std::ios::binary | std::ios::trunc) << input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

// One to four edits of the body (the endpoint line stays, so every endpoint keeps its share).
std::string mutate(const std::string& seed, std::mt19937_64& random) {
    // The body starts just past the first newline, so for "ENDPOINT\nBODY" it starts at 9. With no
    // newline, find gives npos and the start becomes size + 1, past the end. Inserts then clamp to
    // the end and the other edits are skipped, so only the tail grows.
    const size_t bodyStart = std::min(seed.find('\n'), seed.size()) + 1;
    std::string input = seed;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < edits; ++i) {
        // Recomputed on each edit, because earlier edits change the length.
        const size_t bodySize = input.size() > bodyStart ? input.size() - bodyStart : 0;
        // The position may equal the end of the input, so an insertion can append to the body.
        const size_t at = bodyStart + (bodySize ? random() % (bodySize + 1) : 0);
        // A stretch is 1 to min(body size, 16) bytes, for example 1 to 5 for a five-byte body, and
        // 0 when the body is empty.
        const size_t length = bodySize ? 1 + random() % std::min<size_t>(bodySize, 16) : 0;
        switch (random() % 5) {
            case 0:  // a token in
                input.insert(std::min(at, input.size()), kTokens[random() % kTokens.size()]);
                break;
            case 1:  // a stretch replaced by a token
                input.replace(std::min(at, input.size()), length, kTokens[random() % kTokens.size()]);
                break;
            case 2:  // a stretch out
                if (at < input.size()) input.erase(at, length);
                break;
            case 3:  // a stretch repeated
                if (at < input.size()) input.insert(at, input.substr(at, length));
                break;
            default:  // a byte changed
                if (at < input.size()) input[at] = static_cast<char>(random());
                break;
        }
    }
    return input;
}

// The text after the '=' goes through atoll, so a non-number reads as 0. For example "-runs=x"
// sets the run limit to 0, and only the corpus runs.
long long flagValue(std::string_view argument, std::string_view name) {
    return std::atoll(std::string(argument.substr(name.size())).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 60;
    // A negative count means no limit on runs, so only the time limit ends the mutation loop.
    long long runs = -1;
    unsigned long long seed = 1;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Flags are matched by prefix. Unknown arguments beginning with '-' are ignored, and a
        // directory adds each of its entries as one corpus input.
        if (argument.starts_with("-max_total_time="))
            seconds = static_cast<double>(flagValue(argument, "-max_total_time="));
        else if (argument.starts_with("-runs="))
            runs = flagValue(argument, "-runs=");
        else if (argument.starts_with("-seed="))
            seed = static_cast<unsigned long long>(flagValue(argument, "-seed="));
        else if (std::filesystem::is_directory(argument))
            for (const auto& entry : std::filesystem::directory_iterator(argument)) corpus.push_back(readFile(entry));
        else if (!argument.starts_with("-"))
            corpus.push_back(readFile(std::string(argument)));
    }
    // Exits with status 2 and a usage line, because mutants are always drawn from corpus inputs
    // and there would be nothing to draw.
    if (corpus.empty()) {
        std::fprintf(stderr, "usage: %s [-max_total_time=S] [-runs=N] [-seed=N] CORPUS...\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    long long done = 0;
    // Corpus inputs all run first, without regard to the time limit, and they count toward -runs.
    for (const std::string& input : corpus) {
        run(input);
        ++done;
    }
    std::mt19937_64 random(seed);
    // The run limit includes the corpus runs. With -runs=10 and 3 corpus files, 7 mutants run; if
    // the corpus alone reaches the limit, none do.
    while ((runs < 0 || done < runs) && elapsed() < seconds) {
        // Each mutant starts from an original corpus input, never from an earlier mutant, so edits
        // do not pile up across runs.
        run(mutate(corpus[random() % corpus.size()], random));
        ++done;
    }
    std::filesystem::remove(kInputFile);
    std::printf("fuzz_answers: %lld inputs in %.0f s (seed %llu), no crash\n", done, elapsed(), seed);
    return 0;
}
