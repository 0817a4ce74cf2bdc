/*
 * Generates address records from built-in lists and a seeded random generator, and writes them as
 * a data file with an optional index. Records makes the list in memory; WriteDatabase encodes it
 * record by record, then calls IndexOf on the same list if an index is wanted, so both files
 * describe the same records. The generator lives inside one Records call, so no state carries over
 * from one call to the next.
 */
#include "tools/sample_database.hpp"

#include <fstream>
#include <random>
#include <stdexcept>

#include "model/index_file.hpp"
#include "model/names_file.hpp"

namespace kelto::sample {
namespace {

// The position of an entry in these lists is part of the output: adding, removing or reordering
// entries changes the records that a given seed produces.
const char* const kFirst[] = {
    // clang-format off
    "James", "Mary", "John", "Patricia", "Robert", "Jennifer", "Michael", "Linda", "William", "Elizabeth",
    "David", "Barbara", "Richard", "Susan", "Joseph", "Jessica", "Thomas", "Sarah", "Charles", "Karen",
    "Chris", "Nancy", "Daniel", "Lisa", "Matthew", "Betty", "Anthony", "Margaret", "Mark", "Sandra",
    "Donald", "Ashley", "Steven", "Kimberly", "Paul", "Emily", "Andrew", "Donna", "Joshua", "Michelle",
    "Kenneth", "Dorothy", "Kevin", "Carol", "Brian", "Amanda", "George", "Melissa", "Edward", "Deborah",
    "Ronald", "Stephanie", "Timothy", "Rebecca", "Jason", "Sharon", "Jeffrey", "Laura", "Ryan", "Cynthia",
    "Jacob", "Kathleen", "Gary", "Amy", "Nicholas", "Shirley", "Eric", "Angela", "Jonathan", "Helen",
    "Stephen", "Anna", "Larry", "Brenda", "Justin", "Pamela", "Scott", "Nicole", "Brandon", "Emma",
    "Benjamin", "Samantha", "Samuel", "Katherine", "Gregory", "Christine", "Frank", "Debra", "Alexander",
    "Rachel", "Raymond", "Catherine", "Patrick", "Carolyn", "Jack", "Janet", "Dennis", "Ruth", "Jerry",
    "Maria", "Tyler", "Heather", "Aaron", "Diane", "Jose", "Virginia", "Adam", "Julie", "Henry", "Joyce",
    "Ann Marie", "Mary Jo", "Jean Paul", "Billy Bob", "Sue Ellen", "Lee", "Al", "Jo"};
const char* const kLast[] = {
    "Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis", "Rodriguez", "Martinez",
    "Hernandez", "Lopez", "Gonzalez", "Wilson", "Anderson", "Thomas", "Taylor", "Moore", "Jackson", "Martin",
    "Lee", "Perez", "Thompson", "White", "Harris", "Sanchez", "Clark", "Ramirez", "Lewis", "Robinson",
    "Walker", "Young", "Allen", "King", "Wright", "Scott", "Torres", "Nguyen", "Hill", "Flores", "Green",
    "Adams", "Nelson", "Baker", "Hall", "Rivera", "Campbell", "Mitchell", "Carter", "Roberts", "Gomez",
    "Phillips", "Evans", "Turner", "Diaz", "Parker", "Cruz", "Edwards", "Collins", "Reyes", "Stewart",
    "Morris", "Morales", "Murphy", "Cook", "Rogers", "Gutierrez", "Ortiz", "Morgan", "Cooper", "Peterson",
    "Bailey", "Reed", "Kelly", "Howard", "Ramos", "Kim", "Cox", "Ward", "Richardson", "Watson", "Brooks",
    "Chavez", "Wood", "James", "Bennett", "Gray", "Mendoza", "Ruiz", "Hughes", "Price", "Alvarez",
    "Castillo", "Sanders", "Patel", "Myers", "Long", "Ross", "Foster", "Jimenez", "Powell", "Jenkins",
    "Perry", "Russell", "Sullivan", "Bell", "Coleman", "Butler", "Henderson", "Barnes", "Gonzales", "Fisher",
    "Vasquez", "Simmons", "Romero", "Jordan", "Patterson", "Alexander", "Hamilton", "Graham", "Reynolds",
    "Griffin", "Wallace", "Moreno", "West", "Cole", "Hayes", "Bryant", "Herrera", "Gibson", "Ellis", "Tran",
    "Medina", "Aguilar", "Stevens", "Murray", "Ford", "Castro", "Marshall", "Owens", "Harrison", "Fernandez",
    "Mc Donald", "Mc Intyre", "O Brien", "De La Cruz", "Van Dyke", "St John", "Mac Leod", "Von Braun",
    "Woodward-Smythe", "Abernathy", "Zimmerman", "Quigley", "Yamamoto", "Xavier", "Underwood", "Iverson"};
const char* const kStreets[] = {"Main St", "Oak Ave", "Pine St", "Maple Dr", "Cedar Ln", "Elm St", "Washington Blvd",
                                "Lake Rd", "Hill St", "Park Ave", "Sunset Blvd", "River Rd", "Church St",
                                "Mill Rd", "Spring St", "Highland Ave", "Forest Dr", "Meadow Ln", "Broadway"};
const char* const kCities[] = {"Springfield IL 62701", "Salem OR 97301",   "Madison WI 53703",
                               "Franklin TN 37064",    "Clinton IA 52732", "Greenville SC 29601",
                               "Bristol CT 06010",     "Dover DE 19901",   "Auburn AL 36830",
                               "Fairview TX 75069",    "Georgetown KY 40324", "Riverside CA 92501",
                               "Ashland OR 97520",     "Burlington VT 05401", "Portland ME 04101"};

// N is deduced from the array, so a list can grow without a change here. The remainder keeps any r
// in range: with the 15 cities, r = 17 gives entry 2, Madison.
template <std::size_t N>
const char* Pick(const char* const (&list)[N], std::uint32_t r) {
  return list[r % N];
  // clang-format on
}

}  // namespace

std::vector<model::AddressRecord> Records(const Options& options) {
  std::mt19937 rng(options.seed);
  constexpr std::size_t kFirstCount = std::size(kFirst), kLastCount = std::size(kLast);
  // Each number stands for one pair of first and last name: the remainder by kFirstCount picks the
  // first name and the quotient the last. So 0 is James Smith, 1 is Mary Smith, and kFirstCount
  // itself is James Johnson. Shuffling the numbers mixes the pairs without repeating one.
  std::vector<std::uint32_t> names(kFirstCount * kLastCount);
  for (std::uint32_t i = 0; i < names.size(); ++i) names[i] = i;
  // A fixed shuffle (std::shuffle's algorithm is not fixed across libraries).
  for (std::size_t i = names.size() - 1; i > 0; --i) std::swap(names[i], names[rng() % (i + 1)]);
  std::vector<model::AddressRecord> records;
  // options.records must not be negative, since the cast would turn it into a huge size.
  records.reserve(static_cast<std::size_t>(options.records));
  for (int n = 1; n <= options.records; ++n) {
    // Record 1 takes names[0]. Once all pairs are used, the remainder starts the shuffled list
    // again, and names repeat in the same order.
    std::uint32_t name = names[static_cast<std::size_t>(n - 1) % names.size()];
    std::string street = std::to_string(1 + rng() % 9999) + " " + Pick(kStreets, static_cast<std::uint32_t>(rng()));
    auto record = model::MakeRecord(kFirst[name % kFirstCount], kLast[name / kFirstCount], street,
                                    Pick(kCities, static_cast<std::uint32_t>(rng())), static_cast<std::int16_t>(n));
    // The draw is made for every record, even at 0 percent, so changing deletedPercent alters
    // which records are marked but not their names or addresses. At 5, draws 0 to 4 out of 0 to 99
    // mark the record, so the share is a chance per record and not an exact count. The mark
    // overwrites the first character of the last name.
    if (static_cast<int>(rng() % 100) < options.deletedPercent) record.LastName[0] = model::DeletedMark;
    records.push_back(std::move(record));
  }
  return records;
}

// Deleted records get an entry too, since nothing here skips them. Entries are added in record
// order, so the sort has to come last.
model::Index IndexOf(const std::vector<model::AddressRecord>& records) {
  model::Index index;
  index.reserve(records.size());
  for (const auto& r : records)
    index.push_back(model::MakeEntry(model::TrimmedKey(r.LastName, r.FirstName), r.RecordNo));
  model::SortIndex(index);
  return index;
}

void WriteDatabase(const std::string& dir, const std::vector<model::AddressRecord>& records, bool withIndex) {
  // The directory must already exist, because opening a stream does not create it. Binary mode
  // keeps the encoded bytes from being changed by newline translation.
  std::ofstream dat(dir + "/" + model::kNamesFile, std::ios::binary | std::ios::trunc);
  for (const auto& r : records) {
    auto bytes = model::EncodeRecord(r);
    dat.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // A failed open is caught here as well: it leaves the stream in a failed state, in which the
  // writes above do nothing.
  if (!dat) throw std::runtime_error("cannot write " + dir + "/" + model::kNamesFile);
  // Without an index, a names.ndx already in dir is left as it was.
  if (!withIndex) return;
  std::ofstream ndx(dir + "/" + model::kIndexFile, std::ios::binary | std::ios::trunc);
  ndx << model::FormatIndexFile(IndexOf(records));
  if (!ndx) throw std::runtime_error("cannot write " + dir + "/" + model::kIndexFile);
}

}  // namespace kelto::sample
