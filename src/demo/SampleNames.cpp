/*
 * Holds the fixed word lists the sample center draws its people, streets, towns and employers
 * from. Each accessor builds its list once, on its first call, as a function-local static, and
 * returns a const reference that stays valid for the rest of the program. Callers choose entries
 * by position through SampleRandom::pick, so the order and length of each list decide which entry
 * a given seed yields. Reordering, adding or removing a word changes the sample data a seed
 * produces, even when every other part stays the same.
 */
#include "demo/SampleNames.h"

namespace ketora::sample::names {

namespace {

// Converts each literal through QLatin1String, keeping the given order. An empty initializer list
// would give an empty list, and pick would then throw, since between(0, -1) is an empty range.
QList<QString> listOf(std::initializer_list<const char *> words)
{
    QList<QString> list;
    for (const char *word : words)
        list.append(QLatin1String(word));
    return list;
}

} // namespace

const QList<QString> &lastNames()
{
    // Initialized only on the first call. The language runs a function-local static's initializer
    // once, even when threads race to make that first call.
    static const QList<QString> list = listOf({
        "Anderson", "Baker",    "Bennett",  "Brooks",  "Carter",   "Castillo",   "Chen",
        "Collins",  "Cooper",   "Diaz",     "Edwards", "Evans",    "Fisher",     "Foster",
        "Garcia",   "Gonzalez", "Gray",     "Hall",    "Harris",   "Hayes",      "Hughes",
        "Jackson",  "Jenkins",  "Johnson",  "Kelly",   "Kim",      "Lee",        "Lewis",
        "Lopez",    "Martin",   "Martinez", "Meyer",   "Miller",   "Mitchell",   "Morgan",
        "Murphy",   "Nguyen",   "Nelson",   "Ortiz",   "Parker",   "Patel",      "Perry",
        "Peterson", "Price",    "Ramirez",  "Reed",    "Reyes",    "Richardson", "Rivera",
        "Roberts",  "Robinson", "Russell",  "Sanders", "Schmidt",  "Scott",      "Shah",
        "Simmons",  "Stewart",  "Sullivan", "Taylor",  "Thompson", "Torres",     "Turner",
        "Walker",   "Ward",     "Watson",   "White",   "Williams", "Wilson",     "Wood",
        "Wright",   "Young",
    });
    return list;
}

// Drawn for adult women. In the sample staff, 85 in 100 employees take a name from this list.
const QList<QString> &womenFirstNames()
{
    static const QList<QString> list = listOf({
        "Amanda",   "Amy",     "Andrea", "Angela",  "Ashley",  "Brittany", "Carmen",  "Christina",
        "Danielle", "Elena",   "Emily",  "Erin",    "Heather", "Jennifer", "Jessica", "Julia",
        "Karen",    "Katie",   "Laura",  "Lauren",  "Lisa",    "Maria",    "Megan",   "Melissa",
        "Michelle", "Monica",  "Nicole", "Priya",   "Rachel",  "Rebecca",  "Sarah",   "Stephanie",
        "Tiffany",  "Vanessa", "Wei",    "Yolanda",
    });
    return list;
}

const QList<QString> &menFirstNames()
{
    static const QList<QString> list = listOf({
        "Aaron",    "Adam",    "Andrew", "Anthony", "Brandon", "Brian",  "Carlos", "Chris",
        "Daniel",   "David",   "Derek",  "Eric",    "Gregory", "Jason",  "Javier", "Jeffrey",
        "Jonathan", "Jose",    "Joshua", "Justin",  "Kevin",   "Luis",   "Marcus", "Mark",
        "Matthew",  "Michael", "Nathan", "Patrick", "Raj",     "Robert", "Ryan",   "Scott",
        "Steven",   "Thomas",  "Tyler",  "William",
    });
    return list;
}

// The girl and boy lists have thirty names each, so a child's first name is one of thirty equally
// likely names.
const QList<QString> &girlFirstNames()
{
    static const QList<QString> list = listOf({
        "Abigail",  "Addison", "Amelia", "Aria",   "Aubrey",   "Ava",      "Chloe",    "Ella",
        "Emma",     "Evelyn",  "Grace",  "Hannah", "Harper",   "Isabella", "Layla",    "Lily",
        "Lucy",     "Madison", "Maya",   "Mia",    "Nora",     "Olivia",   "Penelope", "Riley",
        "Scarlett", "Sofia",   "Sophia", "Stella", "Victoria", "Zoey",
    });
    return list;
}

const QList<QString> &boyFirstNames()
{
    static const QList<QString> list = listOf({
        "Aiden", "Benjamin", "Caleb",     "Carter",  "Daniel", "Elijah", "Ethan",  "Gabriel",
        "Henry", "Isaac",    "Jack",      "Jackson", "Jacob",  "James",  "Julian", "Leo",
        "Levi",  "Liam",     "Logan",     "Lucas",   "Mason",  "Mateo",  "Noah",   "Oliver",
        "Owen",  "Samuel",   "Sebastian", "Theo",    "Wyatt",  "Ezra",
    });
    return list;
}

// An address joins a house number from 100 to 9899 with one of these sixteen streets, for example
// "4210 Cedar Lane".
const QList<QString> &streets()
{
    static const QList<QString> list = listOf({
        "Maple Ave",
        "Oak Street",
        "Cedar Lane",
        "Birch Road",
        "Willow Court",
        "Elm Street",
        "Chestnut Drive",
        "Hickory Way",
        "Sycamore Blvd",
        "Walnut Street",
        "Pine Ridge Road",
        "Meadow Lane",
        "Brookside Drive",
        "Orchard Street",
        "Lakeview Terrace",
        "Hillcrest Ave",
    });
    return list;
}

// Millbrook appears three times, so pick chooses it in 3 of 7 draws. The employee zip code comes
// from indexOf, which returns the first match. All three Millbrook entries therefore give index 0
// and zip 45060, while Pleasant Hill, at index 6, gives 45066.
const QList<QString> &towns()
{
    static const QList<QString> list = listOf({
        "Millbrook",
        "Millbrook",
        "Millbrook",
        "Fairhaven",
        "Cedar Falls",
        "Westfield",
        "Pleasant Hill",
    });
    return list;
}

const QList<QString> &employers()
{
    static const QList<QString> list = listOf({
        "Millbrook General Hospital",
        "County Schools",
        "Riverside Logistics",
        "First Millbrook Bank",
        "Greenway Grocers",
        "Acme Tool and Die",
        "City of Millbrook",
        "Summit Insurance",
        "Lakeside Dental",
        "Harbor Freight Lines",
        "Brightpath Software",
        "Valley Credit Union",
    });
    return list;
}

} // namespace ketora::sample::names
