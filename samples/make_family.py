#!/usr/bin/env python3
"""Writes family.ged: the invented Ashcombe family of Wrenfield, ten
generations from a couple born about 1700, for trying Kinspan out. Every
person, name and place pairing is made up. Deterministic: the same file on
every run. Run: python3 make_family.py > family.ged"""

import sys


class Lcg:
    """A small fixed random source, the same on every Python."""

    def __init__(self, seed):
        self.state = seed

    def next(self, n):
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return (self.state >> 8) % n


rng = Lcg(1729)

MALE = ["Abel", "Alden", "Ambrose", "Amos", "Anselm", "Barnaby", "Basil", "Bram", "Caspar",
        "Cyrus", "Dorian", "Edmund", "Elias", "Emery", "Ezra", "Felix", "Gideon", "Godfrey",
        "Hollis", "Horace", "Ira", "Jasper", "Jonas", "Lemuel", "Linus", "Lucian", "Milo",
        "Nathaniel", "Oswin", "Percival", "Quentin", "Rufus", "Silas", "Thaddeus", "Tobias",
        "Ulric", "Virgil", "Wendell", "Zebulon", "José", "Björn", "Émile"]
FEMALE = ["Ada", "Adelaide", "Agatha", "Amity", "Beatrix", "Bethia", "Calla", "Clemency",
          "Delphine", "Dorcas", "Edwina", "Elspeth", "Eudora", "Fenella", "Flora", "Greer",
          "Hester", "Honora", "Imogen", "Isolde", "Jemima", "Keziah", "Lavinia", "Leonie",
          "Mabel", "Marigold", "Minerva", "Nerys", "Ottilie", "Perpetua", "Prudence", "Rosamund",
          "Sabina", "Temperance", "Ursula", "Verity", "Winifred", "Zillah", "Renée", "Zoë",
          "Anaïs"]
SURNAMES = ["Ashcombe", "Brackwell", "Corringham", "Dunmarsh", "Ellerby", "Fenwright",
            "Garrowby", "Hatherleigh", "Inchmore", "Jessop", "Kettleby", "Lowthwaite",
            "Marrowdale", "Nettlefold", "Oakhurst", "Pennyfeather", "Quillon", "Ravensby",
            "Stowmarsh", "Thistlecombe", "Underhay", "Vellacott", "Wimbury", "Yarrowby",
            "Müllendorf"]
TOWNS = [("Wrenfield", "Harlow County", "Vermont", "USA"),
         ("Coldbrook", "Harlow County", "Vermont", "USA"),
         ("Eastmere", "Tamsin County", "New Hampshire", "USA"),
         ("Pellham Cross", "Tamsin County", "New Hampshire", "USA"),
         ("Ashby Fold", "Kestrel County", "Maine", "USA"),
         ("Marlow Hythe", "Devonshire", "England", ""),
         ("Saint Brannock", "Cornwall", "England", ""),
         ("Lindqvarn", "Värmland", "Sweden", "")]
MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]
GENERATIONS = 10
FIRST_YEAR = 1700
# Couples of each generation who have children, besides the main line.
MARRIED = {2: 3, 3: 5, 4: 7, 5: 8, 6: 9, 7: 9, 8: 8, 9: 6}


class Person:
    def __init__(self, given, surname, sex, born):
        self.rin = 0
        self.given = given
        self.surname = surname
        self.sex = sex
        self.born = born
        self.died = None
        self.title = ""
        self.famc = None
        self.fams = []
        self.place = TOWNS[rng.next(len(TOWNS))]


class Family:
    def __init__(self, husband, wife, married):
        self.number = 0
        self.husband = husband
        self.wife = wife
        self.married = married
        self.children = []


people = []
families = []


def new_person(sex, surname, born):
    names = MALE if sex == "M" else FEMALE
    given = []
    for _ in range(1 + rng.next(3)):
        # A name already given gives way to the next one in the list, so that
        # no one is "Ursula Ursula" and the random sequence stays as it was.
        pick = rng.next(len(names))
        while names[pick] in given:
            pick = (pick + 1) % len(names)
        given.append(names[pick])
    given = " ".join(given)
    person = Person(given, surname, sex, born)
    people.append(person)
    return person


def marry(husband, wife, year):
    family = Family(husband, wife, year)
    families.append(family)
    husband.fams.append(family)
    wife.fams.append(family)
    return family


def have_children(family, count, first_year, sexes=""):
    year = first_year
    for i in range(count):
        sex = sexes[i] if i < len(sexes) else ("M" if rng.next(2) == 0 else "F")
        child = new_person(sex, family.husband.surname, year)
        child.famc = family
        family.children.append(child)
        year += 2 + rng.next(3)
    return year


def outsider(sex, born):
    """A spouse from outside the family; some come with their parents."""
    person = new_person(sex, SURNAMES[rng.next(len(SURNAMES))], born)
    if rng.next(3) == 0:
        father = new_person("M", person.surname, born - 30 - rng.next(6))
        mother = new_person("F", SURNAMES[rng.next(len(SURNAMES))], father.born + rng.next(5))
        parents = marry(father, mother, born - 2)
        person.famc = parents
        parents.children.append(person)
    return person


def spouse_for(person):
    born = person.born + rng.next(7) - 3
    return outsider("F" if person.sex == "M" else "M", born)


def couple(person, spouse):
    if person.sex == "M":
        return marry(person, spouse, max(person.born, spouse.born) + 21 + rng.next(5))
    return marry(spouse, person, max(person.born, spouse.born) + 21 + rng.next(5))


# Generation 1.
founder = new_person("M", "Ashcombe", FIRST_YEAR)
founder.given = "Gideon Ambrose"
foundress = new_person("F", "Brackwell", FIRST_YEAR + 3)
foundress.given = "Temperance"
generation = [marry(founder, foundress, FIRST_YEAR + 24)]
main_line = {founder}
focus = None
cousin_couple = None

for g in range(1, GENERATIONS):
    children = []
    main_family = None
    for family in generation:
        if family.husband in main_line:
            # The main line: a son carries it on, and a brother and a sister
            # give the focus uncles, aunts and cousins.
            have_children(family, 3 + rng.next(2), family.married + 1, "MFM")
            main_family = family.children
        else:
            have_children(family, 1 + rng.next(4), family.married + 1)
        children.append(family.children)
    if g == GENERATIONS - 1:
        break
    main_line.add(main_family[0])
    if g + 1 == 6:
        focus = main_family[0]
    chosen = list(main_family)
    # Then the others in turns, first children first, to spread the tree.
    depth = 0
    others = [fam for fam in children if fam is not main_family]
    while len(chosen) < len(main_family) + MARRIED[g + 1] and depth < 4:
        for fam in others:
            if depth < len(fam) and len(chosen) < len(main_family) + MARRIED[g + 1]:
                chosen.append(fam[depth])
        depth += 1

    # One marriage of first cousins in generation 7, outside the main line.
    next_generation = []
    if g + 1 == 7:
        for a in chosen:
            for b in chosen:
                if (cousin_couple is None and a.sex == "M" and b.sex == "F"
                        and a.famc is not b.famc and a not in main_family and b not in main_family
                        and {a.famc.husband.famc, a.famc.wife.famc}
                        & {b.famc.husband.famc, b.famc.wife.famc} - {None}):
                    cousin_couple = (a, b)
        a, b = cousin_couple
        next_generation.append(marry(a, b, max(a.born, b.born) + 22))
    for person in chosen:
        if cousin_couple and person in cousin_couple:
            continue
        next_generation.append(couple(person, spouse_for(person)))
    generation = next_generation

# Deaths: most of those born before 1930 are dead by now.
for person in people:
    if person.born < 1935:
        person.died = person.born + 45 + rng.next(45)
    if person.died and person.died > 2023:
        person.died = None

# Second marriages: the focus's sister, widowed, marries again; so does an
# uncle of the focus, after his first wife dies.
sister = next(c for c in focus.famc.children if c.sex == "F" and c.fams)
first = sister.fams[0]
first.husband.died = first.children[-1].born + 1
widower = new_person("M", "Fenwright", sister.born + 2)
widower.given = "Silas Edmund"
second = marry(widower, sister, first.husband.died + 2)
have_children(second, 2, second.married + 1)

uncle = next(c for c in focus.famc.husband.famc.children
             if c.sex == "M" and c.fams and c is not focus.famc.husband)
first = uncle.fams[0]
first.wife.died = first.children[-1].born + 1
# A name that code page 437 cannot hold whole: it is imported as Dvorakova.
bride = new_person("F", "Dvořáková", uncle.born + 8)
bride.given = "Ludmila"
second = marry(uncle, bride, first.wife.died + 1)
have_children(second, 2, second.married + 1)

focus.title = "Rev."
focus.famc.husband.title = "Capt."

# Numbers in the order of birth within the file's own order of creation.
for number, person in enumerate(people, 1):
    person.rin = number
for number, family in enumerate(families, 1):
    family.number = number


def date(year):
    """A day, month and year; now and then only about the year, or the
    month and year."""
    kind = rng.next(10)
    if kind == 0:
        return "ABT %d" % year
    if kind == 1:
        return "%s %d" % (MONTHS[rng.next(12)], year)
    return "%d %s %d" % (1 + rng.next(28), MONTHS[rng.next(12)], year)


def birth_and_christening(year):
    """A birth date and, two weeks later, the christening."""
    month = rng.next(12)
    day = 1 + rng.next(14)
    return ("%d %s %d" % (day, MONTHS[month], year),
            "%d %s %d" % (day + 14, MONTHS[month], year))


def place(town):
    return ", ".join(part for part in town if part)


out = sys.stdout
out.write("0 HEAD\n1 SOUR KINSPAN\n2 NAME Kinspan sample family generator\n"
          "1 DATE 1 JAN 2024\n1 SUBM @U1@\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
          "1 CHAR UTF-8\n0 @U1@ SUBM\n1 NAME Kinspan\n")
for person in people:
    out.write("0 @I%d@ INDI\n" % person.rin)
    out.write("1 NAME %s /%s/\n" % (person.given, person.surname))
    if person.title:
        out.write("2 NPFX %s\n" % person.title)
    out.write("1 SEX %s\n" % person.sex)
    born, christened = birth_and_christening(person.born)
    if rng.next(8) == 0:
        born = "ABT %d" % person.born
    out.write("1 BIRT\n2 DATE %s\n2 PLAC %s\n" % (born, place(person.place)))
    if rng.next(4) == 0:
        out.write("1 CHR\n2 DATE %s\n2 PLAC %s\n" % (christened, place(person.place)))
    if person.died:
        out.write("1 DEAT\n2 DATE %s\n" % date(person.died))
        if rng.next(2) == 0:
            out.write("1 BURI\n2 PLAC %s\n" % place(person.place))
    if person.famc:
        out.write("1 FAMC @F%d@\n" % person.famc.number)
    for family in person.fams:
        out.write("1 FAMS @F%d@\n" % family.number)
for family in families:
    out.write("0 @F%d@ FAM\n" % family.number)
    out.write("1 HUSB @I%d@\n1 WIFE @I%d@\n" % (family.husband.rin, family.wife.rin))
    out.write("1 MARR\n2 DATE %s\n" % date(family.married))
    for child in family.children:
        out.write("1 CHIL @I%d@\n" % child.rin)
out.write("0 TRLR\n")
def who(person):
    return "RIN %d %s %s" % (person.rin, person.given, person.surname)


sys.stderr.write("%d people, %d families\nstart with %s\ncousins married: %s and %s\n"
                 "married twice: %s, %s\n"
                 % (len(people), len(families), who(focus), who(cousin_couple[0]),
                    who(cousin_couple[1]), who(sister), who(uncle)))
