/*
 * Holds the texts and numbers of the ten levels, the texts in English and Chinese. The same
 * position in each of the nine tables describes the same level, so reordering or adding levels
 * means changing all of them together.
 */
#include "state/LevelConstants.h"

namespace kw {

// Mind the commas: two neighbouring literals without one merge into a single string, the later
// rows move up a level and the last stays empty, all without a compile error.
const LevelConstants::Table<std::string> LevelConstants::levelObjective = {
    "You need to burn extra calories. Start Air squat workout 30 times",
    "Hit the music button! Buckle up shoe laces and set out for jogging fitness.",
    "Dive into the swimming pool for fitness! It will help burn fat, get stronger, fitter and healthier.",
    "Embrace strength training. pick the right weight.Start Situp workout 32 times",
    "Make Fitness A Habit.  perform bicep workout sets 30 times ",
    "You need to burn extra calories. Start Boxing workout 20 times",
    "You need to burn extra calories. Start Air squat workout 35 times",
    "Get ready to build muscles.Start Pushup workout 35 times",
    "Tone Up on the Treadmill to power up your runs. Start Squat workout 36 times",
    "Make Fitness A Habit.  perform bicep workout sets 40 times",
};

const LevelConstants::Table<std::string> LevelConstants::levelObjective_ZH = {
    "你需要减少脂肪。完成30次深蹲训练",
    "打开音乐，系好鞋带，开始慢跑健身！",
    "进行游泳训练，它将有助于燃烧脂肪，变得更强壮、更健康！",
    "进行力量训练，选择合适的重量。开始仰卧起坐锻炼32次",
    "养成健身的习惯，进行二头肌锻炼30次",
    "你需要减少脂肪，开始20次拳击训练",
    "你需要减少脂肪，开始35次深蹲训练",
    "准备好锻炼肌肉，开始俯卧撑锻炼35次",
    "在跑步机上锻炼，增强跑步的动力，开始36次深蹲锻炼",
    "养成健身的习惯，进行40次二头肌训练",
};

// Levels 7 to 10 get real short names of their exercises.
const LevelConstants::Table<std::string> LevelConstants::ShortObjective = {
    "Air squat", "Jogging", "Swimming", "SitUp", "Biceps", "Boxing",
    "Air squat", "Pushup", "Squat", "Biceps",
};

// Levels 1, 7 and 9 share one name here although the English table tells "Air squat" from "Squat",
// so a short name does not identify a level.
const LevelConstants::Table<std::string> LevelConstants::ShortObjective_ZH = {
    "深蹲", "慢跑", "游泳", "仰卧起坐", "肱二头肌", "拳击",
    "深蹲", "俯卧撑", "深蹲", "肱二头肌",
};

namespace {
// The number in each name is the level whose line it is. Levels 4 and 6 have lines used once,
// written directly in the tables, hence the gap at 4.
constexpr const char* kEncourage1 = "You got to earn it boy! 10 crunches remaining";
constexpr const char* kEncourage2 = "Boost up your energy with 10 more pushups";
constexpr const char* kEncourage3 = "Dont give up! only 12 squat sets remaining";
constexpr const char* kEncourage5 = "Hustle up for muscles. just few more bicep sets needed.";
constexpr const char* kEncourage1ZH = "加油，还剩下10次！";
constexpr const char* kEncourage2ZH = "再做10个俯卧撑，增强你的体能";
constexpr const char* kEncourage3ZH = "不要放弃！只剩下12组深蹲";
constexpr const char* kEncourage5ZH = "绷紧肌肉，再做几套二头肌！";
}  // namespace

// Levels 7 to 10 repeat the lines of levels 1, 2, 3 and 5.
const LevelConstants::Table<std::string> LevelConstants::exerciseObjective = {
    kEncourage1, kEncourage2, kEncourage3,
    "Lift it up! just 10 more sets.",
    kEncourage5,
    "Give up or get up! Hit punching bag harder.",
    kEncourage1, kEncourage2, kEncourage3, kEncourage5,
};

const LevelConstants::Table<std::string> LevelConstants::exerciseObjective_ZH = {
    kEncourage1ZH, kEncourage2ZH, kEncourage3ZH,
    "举起来，再加10套！",
    kEncourage5ZH,
    "要么放弃，要么站起来，加油！",
    kEncourage1ZH, kEncourage2ZH, kEncourage3ZH, kEncourage5ZH,
};

// Level n pays 500 times n, so level 4 pays 2000.
const LevelConstants::Table<int> LevelConstants::levelReward = {500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000};
// Levels 5 and 10, the two biceps levels, get twice the time of the others.
const LevelConstants::Table<int> LevelConstants::levelTime = {60, 60, 60, 60, 120, 60, 60, 60, 60, 120};
// Objective texts that name a number repeat the one here, in both languages: level 9 has 36 and
// its text says "36 times". Change them together.
const LevelConstants::Table<int> LevelConstants::totalCount = {30, 30, 32, 32, 30, 20, 35, 35, 36, 40};

}  // namespace kw
