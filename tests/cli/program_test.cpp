// Runs the built zerkavo-calc as a user's script would and checks what it prints and returns.
#include <gtest/gtest.h>

#include <ostream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "zerkavo-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Standard input, output and error go through files, so nothing can block on a full pipe.
    Result Run(const std::vector<std::string>& args, const std::string& input = "") {
        const fs::path in = dir_ / "stdin", out = dir_ / "stdout", err = dir_ / "stderr";
        Write(in, input);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        std::vector<std::string> argv = {ZERKAVO_CALC_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        for (auto& a : argv) {
            cargv.push_back(a.data());
        }
        cargv.push_back(nullptr);
        Result result;
        pid_t pid = 0;
        const int spawned =
            posix_spawn(&pid, ZERKAVO_CALC_PATH, &actions, nullptr, cargv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0) << "cannot start " << ZERKAVO_CALC_PATH;
        if (spawned != 0) {
            return result;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.out = Slurp(out);
        result.err = Slurp(err);
        return result;
    }

    fs::path dir_;
};

const std::vector<std::string> kSoil = {"--phi", "30",  "--c", "10",   "--gamma",
                                        "18",    "--B", "2",   "--Df", "1"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::size_t Lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(Program, GeneralSquarePrintsTheFourLinesWithLineFeeds) {
    const Result r = Run(With(kSoil, {"--method", "general", "--shape", "square", "--beta", "0"}));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "Qu=1422.29532460863\nNc=30.1396277915189\nNq=18.4011222187085\n"
                     "Ng=22.4024862711044\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(Program, TerzaghiSquareGeneralShearWithoutGroundwater) {
    const Result r = Run(With(kSoil, {"--method", "terzaghi", "--shape", "square", "--shear",
                                      "general", "--groundwater", "no"}));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Qu=899.785764714307");
    EXPECT_EQ(Lines(r.out), 4u);
}

TEST_F(Program, NegativeValuesAndOptionsTheCaseDoesNotRead) {
    const Result r =
        Run(With(kSoil, {"--method", "terzaghi", "--shape", "square", "--groundwater", "yes",
                         "--Dw", "-1", "--gammaW", "9.81", "--gammaSat", "20", "--beta", "x"}));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Qu=899.785764714307");
}

TEST_F(Program, ZeroWidthHasNoResultAndExitsOne) {
    std::vector<std::string> args =
        With(kSoil, {"--method", "general", "--shape", "square", "--beta", "0"});
    args[7] = "0"; // --B
    const Result r = Run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("width B is zero"), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err), 1u);
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    std::string named; // what stderr must mention
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgramUsage : public Program, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(ProgramUsage, ExitsTwoNamingTheOption) {
    const Result r = Run(GetParam().args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().named), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgramUsage,
    ::testing::Values(
        UsageCase{"MissingBeta", With(kSoil, {"--method", "general", "--shape", "square"}),
                  "--beta"},
        UsageCase{"MissingMethod", With(kSoil, {"--shape", "square"}), "--method"},
        UsageCase{"MalformedNumber",
                  {"--method", "terzaghi", "--shape", "square", "--phi", "30", "--c", "10",
                   "--gamma", "1,8", "--B", "2", "--Df", "1"},
                  "--gamma"},
        UsageCase{"TerzaghiRectangle",
                  With(kSoil, {"--method", "terzaghi", "--shape", "rectangle", "--L", "4"}),
                  "--shape rectangle"},
        UsageCase{"UnknownShape", With(kSoil, {"--method", "general", "--shape", "oval"}),
                  "--shape"},
        UsageCase{"UnknownOption",
                  With(kSoil,
                       {"--method", "general", "--shape", "square", "--beta", "0", "--depth", "3"}),
                  "--depth"},
        UsageCase{
            "OptionWithoutValue", {"--method", "general", "--shape", "square", "--phi"}, "--phi"},
        UsageCase{"OptionTwice", With(kSoil, {"--method", "general", "--phi", "20"}), "--phi"},
        UsageCase{"CsvWithCaseOptions", {"--csv", "-", "--phi", "30"}, "--csv"},
        UsageCase{"NoArguments", {}, "--csv"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

TEST_F(Program, HelpGoesToStandardOutput) {
    const Result r = Run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("--csv FILE"), std::string::npos);
    EXPECT_NE(r.out.find("--gammaSat"), std::string::npos);
}

const std::string kBatch = "method,shape,Df,c,B,phi,gamma,beta\r\n"
                           "general,square,1,10,2,30,18,0\r\n"
                           "general,square,1,10,0,30,18,0\r\n"
                           "terzaghi,square,1,10,2,30,18,\r\n";
const std::string kBatchOut =
    "method,shape,Df,c,B,phi,gamma,beta,Qu,Nc,Nq,Ng,error\n"
    "general,square,1,10,2,30,18,0,1422.29532460863,30.1396277915189,18.4011222187085,"
    "22.4024862711044,\n"
    "general,square,1,10,0,30,18,0,,,,,The footing width B is zero; with a zero width there is "
    "no finite result.\n"
    "terzaghi,square,1,10,2,30,18,,899.785764714307,37.1624345973871,22.4557416185433,"
    "0.866025403784431,\n";

TEST_F(Program, CsvFileWithOneBadRow) {
    Write(dir_ / "cases.csv", kBatch);
    const Result r = Run({"--csv", (dir_ / "cases.csv").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, kBatchOut);
    EXPECT_NE(r.err.find("1 of 3 rows"), std::string::npos) << r.err;
}

TEST_F(Program, CsvFromStandardInput) {
    const Result r = Run({"--csv", "-"}, kBatch);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, kBatchOut);
}

TEST_F(Program, CsvWhoseRowsAllComputeExitsZero) {
    const Result r =
        Run({"--csv", "-"}, "method,shape,Df,c,B,phi,gamma\nterzaghi,circle,1,10,2,30,18\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("896.668073260683"), std::string::npos) << r.out;
}

TEST_F(Program, UnreadableCsvExitsTwo) {
    for (const fs::path& path : {dir_ / "missing.csv", dir_}) {
        const Result r = Run({"--csv", path.string()});
        EXPECT_EQ(r.exitCode, 2) << path;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(path.string()), std::string::npos) << r.err;
    }
}

TEST_F(Program, CsvWithUnusableHeaderExitsTwo) {
    const Result r = Run({"--csv", "-"}, "method,shape,depth\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("'depth'"), std::string::npos) << r.err;
}

} // namespace
