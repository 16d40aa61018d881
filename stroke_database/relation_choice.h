// Choosing the relations between strokes that tell a character from its
// near neighbours.
//
// A relation "measure A >= measure B" (say, stroke 2 starts right of where
// stroke 1 ends) goes into an entry as the clause pair "B-A !A-B": the plain
// reverse clause raises the score by the margin and the strict clause lowers
// it by the same margin while the relation holds, so a drawing that keeps
// the relation scores exactly as without it, and one that breaks it gets
// the strict penalty. An entry therefore carries only relations that its own
// drawings keep with room to spare and that the drawings of the characters
// it would otherwise be mistaken for break.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match_model.h"
#include "stroke_shape.h"

struct Relation {
    char greater_letter;     // measure letters of the clause language
    uint8_t greater_stroke;  // counted from 1
    char lesser_letter;
    uint8_t lesser_stroke;
};

// The clause text of relations: "B-A !A-B" for each, blank-separated.
std::string RelationClauses(const std::vector<Relation> &relations);

// What the choice knows of one character of a section.
struct RelationSubject {
    std::vector<Outline> strokes;   // the outlines, in the 0-255 box
    std::vector<Drawing> drawings;  // varied drawings of it
};

struct RelationLimits {
    size_t max_relations = 8;
};

// Relations for `subject` that its outlines keep with room to spare and
// every one of its drawings keeps, chosen greedily so that each of the
// `rivals` (characters whose drawings it would otherwise be mistaken for)
// breaks at least one of them. Rivals that no such relation tells apart are
// left alone.
std::vector<Relation> ChooseRelations(const RelationSubject &subject,
                                      const std::vector<const RelationSubject *> &rivals,
                                      const RelationLimits &limits);
