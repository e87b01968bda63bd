"""Invented artists and album titles for the bundled covers, built from word
pools per genre with a seeded random source. The pools avoid the words that
famous acts are made of, so the combinations name nobody real."""

GENRE_WORDS = {
    "rock": {
        "artists": ["The {adj} {noun}", "{first} {last}", "{first} {last} & the {noun}", "{adj} {noun}"],
        "adj": ["Rusted", "Feral", "Crooked", "Howling", "Reckless", "Gravel", "Copper", "Hollow", "Burnt",
                "Jagged", "Rattling", "Sulphur", "Tinfoil", "Overcast", "Sawtooth"],
        "noun": ["Lanterns", "Jackals", "Pistons", "Anvils", "Rattlers", "Gargoyles", "Furnaces", "Crowbars",
                 "Sparkplugs", "Mongrels", "Tollbooths", "Wrenches", "Hubcaps", "Scarecrows", "Bulldozers"],
        "first": ["Dusty", "Rex", "Jolene", "Marty", "Vince", "Roxie", "Cass", "Dex"],
        "last": ["Thornbury", "Cragmore", "Halloran", "Ashgrove", "Quarrel", "Blackwick", "Sorrowby", "Kettering"],
        "titles": ["{a} {b}", "{a} {b}", "{phrase}"],
        "a": ["Amplifier", "Gasoline", "Feedback", "Highway", "Garage", "Fusebox", "Overdrive", "Backstage",
              "Sawdust", "Chrome", "Jukebox", "Tailpipe"],
        "b": ["Weather", "Lullaby", "Sermon", "Prophets", "Gospel", "Riot", "Parade", "Fever", "Machine",
              "Alibi", "Sunrise", "Heartache"],
        "phrase": ["Loud Until Dawn", "Crash Course in Thunder", "Turn It Up, Marlene", "Sparks Over Route Nine",
                   "Bent Strings and Bad Ideas", "Nobody Sleeps in Dunmore", "Live at the Rusty Nail"],
    },
    "jazz": {
        "artists": ["{first} {last} Trio", "{first} {last} Quartet", "{first} {last}", "The {last} {group}"],
        "first": ["Dellmore", "Odessa", "Marlowe", "Augustin", "Lavinia", "Thaddeus", "Cosima", "Ellery",
                  "Bartholomew", "Winifred", "Ignatius", "Solange"],
        "last": ["Quint", "Vane", "Tisdane", "Pellegrew", "Marchbanks", "Holloway", "Fenwright", "Okonedo",
                 "Larkspur", "Devereaux", "Whitcombe", "Abernathy"],
        "group": ["Sextet", "Ensemble", "Septet", "Combo"],
        "titles": ["{a} {b}", "{phrase}", "{a} {b}"],
        "a": ["Blue Hour", "Smoke and", "Late Train", "Velvet", "Cobblestone", "Rain on", "Mezzanine", "Lamplight",
              "Half Past", "Moonlit", "Tenement", "Brass"],
        "b": ["Nocturne", "Serenade", "Suite", "Blues", "Interlude", "Reverie", "Ballad", "Swing",
              "Rhapsody", "Waltz", "Promenade", "Sketches"],
        "phrase": ["Nocturne for Two Taxis", "Blue Hour at Fennick's", "Live at the Copper Kettle",
                   "Standards for a Sleepless City", "The Marchbanks Sessions", "Four Flights Up", "Coffee After Midnight"],
    },
    "disco": {
        "artists": ["{first} & the {noun}", "The {adj} {noun}", "{adj} {noun}", "{first} {last}"],
        "first": ["Sable", "Lola", "Dorian", "Gigi", "Marvin", "Tiffany", "Rico", "Candace"],
        "last": ["Starbright", "Velour", "Glimmerton", "Sashay", "Moonbeam", "Satinwood", "Goldfinch", "Riviera"],
        "adj": ["Velvet", "Glitter", "Silver", "Satin", "Cosmic", "Sparkle", "Platform", "Chiffon", "Sequin", "Roller"],
        "noun": ["Moonskaters", "Sequins", "Boogie Machine", "Glowworms", "Glamazons", "Strutters", "Rollerettes",
                 "Mirrorballs", "Nightjars", "Satin Sisters"],
        "titles": ["{a} {b}", "{phrase}", "{a} {b}"],
        "a": ["Mirrorball", "Boogie", "Starlight", "Roller Rink", "Saturday", "Moonwalk", "Dancefloor", "Galaxy",
              "Glitter", "Polyester", "Strobe", "Funky"],
        "b": ["Midnight", "Satellite", "Fever", "Romance", "Express", "Paradise", "Heartbeat", "Nights",
              "Magic", "Love Affair", "Rendezvous", "Sunrise"],
        "phrase": ["Shake It Till Sunday", "Get Down on Saturn", "Hustle at the Starlite", "Love Is a Roller Rink",
                   "Dance Your Troubles Away", "Spin Me Round, Dolores", "Boogie Down Broadway Nine"],
    },
    "hiphop": {
        "artists": ["MC {word}", "DJ {word}", "{word} {crew}", "Lil {word}", "{first} {last}"],
        "word": ["Quillbarn", "Brassmonk", "Kettlebell", "Papercut", "Lyric Kettle", "Tall Order", "Boxcutter",
                 "Chalkline", "Riddlebox", "Wordsmith Jones", "Stereo Saint", "Lowkey Larkin", "Subwoofer", "Cassette"],
        "crew": ["Crew", "Collective", "Syndicate", "Squad", "Allstars"],
        "first": ["Jaylen", "Marquise", "Tasha", "Devonte", "Keisha", "Omari"],
        "last": ["Flowright", "Rhymesley", "Beatwell", "Stackhouse", "Vinylton", "Breakbury"],
        "titles": ["{a} {b}", "{phrase}", "{a} {b}"],
        "a": ["Concrete", "Block Party", "Boombox", "Corner Store", "Subway", "Rooftop", "Mixtape", "Sidewalk",
              "Headphone", "Streetlight", "Basement", "Crosstown"],
        "b": ["Lullabies", "Almanac", "Chronicles", "Diaries", "Anthems", "Theory", "Stories", "Frequencies",
              "Manifesto", "Sessions", "Gospel", "Blueprints"],
        "phrase": ["Rhymes Before Breakfast", "Beats From the Laundromat", "Check the Tape Deck",
                   "Borough Kings Vol. 2", "No Sleep Till Sunset", "Notes From Apartment 4B", "Turntables and Tall Tales"],
    },
    "country": {
        "artists": ["{first} {last}", "The {place} {noun}", "{first} {last} & the {noun}", "The {last} Sisters"],
        "first": ["Hollis", "Mae", "Clayton", "Loretta", "Boone", "Darla", "Wyatt", "Junebug", "Earlene", "Cody"],
        "last": ["Wrenfield", "Calloway", "Pickett", "Tumbleweed", "Haskell", "Gainesborough", "Dunwoody", "Bramble",
                 "Whitlock", "Sutter"],
        "place": ["Dustbowl", "Riverbend", "Pine Hollow", "Cottonwood", "Red Mesa", "Sawmill", "Bluebonnet", "Wagon Wheel"],
        "noun": ["Darlings", "Ramblers", "Drifters", "Pickers", "Sweethearts", "Wranglers", "Troubadours", "Fiddlers"],
        "titles": ["{a} {b}", "{phrase}", "{a} {b}"],
        "a": ["Gravel Road", "Porch Light", "Dust Devil", "Honky Tonk", "Tumbleweed", "Sunday", "Whiskey River",
              "Barn Dance", "Prairie", "Boxcar", "Jukebox", "Heartland"],
        "b": ["Gospel", "Waltz", "Lament", "Ballads", "Sweetheart", "Memories", "Hymns", "Serenade", "Stories",
              "Two Step", "Sunset", "Blues"],
        "phrase": ["Pickup Trucks and Promises", "Leave the Porch Light On", "Dancing at the Grange Hall",
                   "My Dog, My Truck, My Radio", "Sunset Over Sutter County", "Twelve Miles to Nowhere", "Fiddle by the Fire"],
    },
    "reggae": {
        "artists": ["{first} {last}", "{first} {last} & the {noun}", "The {adj} {noun}", "{adj} {noun}"],
        "first": ["Desmond", "Winston", "Marcia", "Delroy", "Ranking", "Lennox", "Sister", "Junior"],
        "last": ["Ashcombe", "Clarendon", "Morant", "Sweetwater", "Bayliss", "Greenvale", "Hazelwood", "Fairbanks"],
        "adj": ["Irie", "Roots", "Sunsplash", "Harbour", "Mellow", "Riverside", "Blue Mountain", "Island"],
        "noun": ["Tidewalkers", "Lanterns", "Harbourmasters", "Canefield Band", "Seabreezers", "Hummingbirds", "Dub Collective",
                 "Breadfruit Band"],
        "titles": ["{a} {b}", "{phrase}", "{a} {b}"],
        "a": ["Sunsplash", "Island Time", "Harbour", "One Love", "Coconut", "Riverside", "Dub", "Rockers",
              "Sunrise", "Trade Wind", "Blue Lagoon", "Steady"],
        "b": ["Sermon", "Rhapsody", "Skank", "Meditation", "Riddim", "Vibration", "Message", "Dubplate",
              "Sunshine", "Uprising", "Lullaby", "Roots"],
        "phrase": ["Easy Skanking by the Sea", "Dub From the Hills", "Rain Falls on Clarendon", "Sound System Saturday",
                   "Version Galore", "Steady Rockers Showcase", "Mango Tree Sessions"],
    },
    "techno": {
        "artists": ["{word}", "{first} {last}", "{word} {unit}", "{word}"],
        "word": ["NULLWAVE", "Quantum Loom", "Arc Unit", "Kilohertz", "Voltaic", "Sector Nine", "Hexagrid", "Modulo",
                 "Datastream", "Lumen Drift", "Oscillator", "Photonic", "Subroutine", "Coldcircuit"],
        "unit": ["7", "303", "Systems", "Collective", "Project", "Lab"],
        "first": ["Kasimir", "Ines", "Tomasz", "Anouk", "Lev", "Mirela"],
        "last": ["Voss", "Kraal", "Ostrander", "Lindqvist", "Pavlic", "Zeller"],
        "titles": ["{a} {b}", "{phrase}", "{a} {b}"],
        "a": ["Signal", "Grid", "Pulse", "Vector", "Carrier", "Phase", "Feedback", "Silicon", "Strobe", "Binary",
              "Neon", "Sequence"],
        "b": ["Drift", "Protocol", "Lattice", "Cascade", "Theory", "Loop", "Frequency", "Horizon", "Engine",
              "Variations", "Bloom", "Transmission"],
        "phrase": ["Night Bus to Sector 9", "Warehouse at 4 AM", "Music for Empty Factories", "Patch Cable Poems",
                   "Low Frequency Weather", "Clockwork Mornings", "Machines Dream in 4 4"],
    },
    "classical": {
        "artists": ["{first} {last}", "The {last} String Quartet", "Orchestra of {place}", "{first} {last}, piano",
                    "{place} Chamber Players"],
        "first": ["Ilse", "Benedikt", "Clementine", "Aurelio", "Henrike", "Valentin", "Margarethe", "Emeric"],
        "last": ["Marrowdane", "Kestrel", "Vellinger", "Ostrowicz", "Lindenbaum", "Fairweather", "Castellane",
                 "Brightwater"],
        "place": ["Saint Vellin", "Lake Aldern", "Hollowmere", "Old Kestrel", "Vienne Nord", "Belcourt"],
        "titles": ["{a} {b}", "{phrase}", "{a} {b}"],
        "a": ["Sonatas for a", "Nocturnes for a", "Preludes for a", "Variations on a", "Serenades for a",
              "Etudes for a", "Fantasies for a", "Impromptus for a", "Dances for a", "Canons for a", "Elegies for a"],
        "b": ["Rainy Tuesday", "Winter Garden", "Quiet Harbour", "Distant Tower", "Sleeping City", "Lamplit Room",
              "Summer Orchard", "Grey Morning"],
        "phrase": ["Nocturnes, Book Two", "The Hollowmere Concertos", "Symphony No. 4 in D", "Music for the Spring Fair",
                   "Suites for Solo Cello", "The Lantern Cantatas", "Waltzes From the Old Ballroom"],
    },
}

RARE_RECORDS = [
    ("Oren Slate", "The Lost Tapes, Attic Reels 1968"),
    ("Velma Quist", "The Unreleased Session"),
    ("Gravelhound", "Demo Cassette Zero"),
    ("Dellmore Quint Septet", "Live at the Lighthouse Pier"),
    ("Sister Mirabel", "Gospel From the Salt Flats"),
    ("Kasimir Voss", "White Label Test Pressing"),
    ("The Marrowbone Choir", "Midnight Mass Acetate"),
    ("Lola Starbright", "Extended Mirrorball Mix"),
    ("Hollis Wrenfield", "Porch Recordings, Vol. 1"),
    ("Desmond Ashcombe", "Dubplate Specials"),
    ("MC Quillbarn", "The Basement Tapes"),
    ("Aurelio Castellane", "The Lost Concerto"),
    ("The Copperline Hum", "First Pressing, Blue Vinyl"),
    ("Tamsin Greer", "Songs for the Lighthouse Keeper"),
    ("Orchestra of Belcourt", "The Fire Sale Recordings"),
    ("Junebug Calloway", "Radio Barn Broadcast 1953"),
    ("Nullwave", "Prototype Signals"),
    ("Ignatius Holloway", "After Hours at the Blue Owl"),
    ("The Feral Lanterns", "Unmastered and Proud"),
    ("Winston Greenvale", "Sound Clash at Morant Bay"),
]

RARE_STYLES = ["rock", "jazz", "rock", "jazz", "country", "techno", "classical", "disco", "country", "reggae",
               "hiphop", "classical", "rock", "country", "classical", "country", "techno", "jazz", "rock", "reggae"]


def _fill(template, words, random):
    out = template
    while "{" in out:
        start = out.index("{")
        end = out.index("}", start)
        key = out[start + 1:end]
        out = out[:start] + random.choice(words[key]) + out[end + 1:]
    return out


PREFIXES = ("The ", "MC ", "DJ ", "Lil ")
SUFFIXES = (" Trio", " Quartet", " Sextet", " Ensemble", " Septet", " Combo", ", piano", " String Quartet", " Sisters")


def _core(artist):
    """The distinctive part of an artist name, so that "The Irie Lanterns"
    and "Irie Lanterns" count as one act."""
    for prefix in PREFIXES:
        if artist.startswith(prefix):
            artist = artist[len(prefix):]
    for suffix in SUFFIXES:
        if artist.endswith(suffix):
            artist = artist[:-len(suffix)]
    return artist


def _repeats_a_word(text):
    words = [w.lower().strip(",&") for w in text.replace("&", " ").split()]
    words = [w for w in words if w not in ("the", "of", "a", "and", "")]
    stems = [w[:5] for w in words]
    return len(set(stems)) < len(stems)


def albums(genre, count, random):
    """`count` distinct (artist, title) pairs of a genre."""
    words = GENRE_WORDS[genre]
    cores = set()
    titles = set()
    openings = {}
    pairs = []
    for _ in range(100000):
        if len(pairs) == count:
            return pairs
        artist = _fill(random.choice(words["artists"]), words, random)
        title = _fill(random.choice(words["titles"]), words, random)
        opening = title.split()[0]
        if (_core(artist) in cores or title in titles or openings.get(opening, 0) >= 3
                or _repeats_a_word(artist) or _repeats_a_word(title) or len(artist) > 25 or len(title) > 40):
            continue
        cores.add(_core(artist))
        titles.add(title)
        openings[opening] = openings.get(opening, 0) + 1
        pairs.append((artist, title))
    raise RuntimeError(f"the {genre} word pools cannot make {count} distinct albums")
