// Interface declaration of the symbolisation web service, turned into the
// SOAP bindings at build time by gSOAP's soapcpp2 (see deps.cmake). Nothing
// generated from it is kept in the source tree.
//
// Layout: the namespace table and the shared base types first, then one
// section per schema namespace. The "cml" section holds the concept markup
// types; the service ("orvanto") and wordlist ("wl") messages go in their own
// sections beside it.

//gsoap wl schema namespace: http://schemas.parlance.invalid/wordlist
//gsoap wl schema form: unqualified
//gsoap cml schema namespace: http://schemas.parlance.invalid/cml
//gsoap cml schema form: unqualified
//gsoap orvanto schema namespace: http://schemas.parlance.invalid/orvanto
//gsoap orvanto schema form: unqualified

#import "stlvector.h"

/* ------------------------------------------------------------------------
 * Shared base types
 * --------------------------------------------------------------------- */

typedef std::wstring xsd__integer;
typedef std::wstring xsd__anyURI;
typedef std::wstring xsd__token;
typedef char *xsd__QName;

/* ------------------------------------------------------------------------
 * "cml" namespace: the concept markup
 * --------------------------------------------------------------------- */

// The enumerations have a fixed base type so that the library's headers can
// declare them (enum cml__language : std::int16_t;) without the generated
// headers; those declarations must name the same type. soapcpp2 drops a plain
// "int" base from its output, hence the 16-bit one. The base type changes
// neither the schema nor the serialisers.

enum cml__language : int16_t {
    cml__language__ALL,                  // 0
    cml__language__UNKNOWN,              // 1
    cml__language__Czech,                // 2
    cml__language__Danish,               // 3
    cml__language__Dutch,                // 4
    cml__language__English_USCOREAU,     // 5
    cml__language__English_USCORECA,     // 6
    cml__language__English_USCORENZ,     // 7
    cml__language__English_USCOREUK,     // 8
    cml__language__English_USCOREUS,     // 9
    cml__language__English_USCOREGENERIC, // 10
    cml__language__Finnish,              // 11
    cml__language__French,               // 12
    cml__language__German,               // 13
    cml__language__Greek,                // 14
    cml__language__Hungarian,            // 15
    cml__language__Italian,              // 16
    cml__language__Norwegian,            // 17
    cml__language__Norwegian_USCORENN,   // 18
    cml__language__Polish,               // 19
    cml__language__Portuguese,           // 20
    cml__language__Romanian,             // 21
    cml__language__Spanish,              // 22
    cml__language__Swedish,              // 23
    cml__language__DISABLED              // 24
};

enum cml__symset : int16_t {
    cml__symset__Pelpavix,               // 0
    cml__symset__Pelpavix_USCOREvi,      // 1
    cml__symset__VOV,                    // 2
    cml__symset__VOV2,                   // 3
    cml__symset__Bliss,                  // 4
    cml__symset__User                    // 5
};

enum cml__controltype : int16_t {
    cml__controltype__Text,
    cml__controltype__Password,
    cml__controltype__Radio,
    cml__controltype__Checkbox,
    cml__controltype__Select,
    cml__controltype__Image,
    cml__controltype__Hidden,
    cml__controltype__File,
    cml__controltype__Reset,
    cml__controltype__Button,
    cml__controltype__Submit,
    cml__controltype__Textarea
};

enum cml__areashape : int16_t {
    cml__areashape__Default,
    cml__areashape__Rect,
    cml__areashape__Circle,
    cml__areashape__Poly
};

enum cml__method : int16_t {
    cml__method__GET,
    cml__method__POST
};

class cml__head;
class cml__body;
class cml__cp;
class cml__hr;
class cml__cs;
class cml__br;
class cml__link;
class cml__altlist;
class cml__cmap;
class cml__img;
class cml__control;
class cml__optgroup;
class cml__optitem;
class cml__calt;

class cml__cml
{
public:
    cml__head *head 0;
    cml__body *body 1;
    struct soap *soap;
};

class cml__title
{
public:
    @std::wstring value 1;
    struct soap *soap;
};

class cml__form
{
public:
    @std::wstring id 1;
    @xsd__anyURI action 1;
    @enum cml__method method 1;
    @std::wstring *enctype 0;
    struct soap *soap;
};

class cml__imagearea
{
public:
    @enum cml__areashape shape 1;
    @std::wstring coords 1;
    @xsd__anyURI uri 1;
    @std::wstring *alt 0;
    @std::wstring *accesskey 0;
    struct soap *soap;
};

class cml__imagemap
{
public:
    std::vector<cml__imagearea *> imagearea 1;
    @std::wstring id 1;
    struct soap *soap;
};

class cml__head
{
public:
    cml__title *title 0;
    std::vector<cml__form *> form 0;
    std::vector<cml__imagemap *> imagemap 0;
    struct soap *soap;
};

union _cml__union_body
{
    cml__cp *cp;
    cml__hr *hr;
};

class __cml__union_body
{
public:
    int __union_union_body;
    union _cml__union_body union_body;
};

class cml__body
{
public:
    int __size_union_body;
    __cml__union_body *__union_body;
    struct soap *soap;
};

class cml__hr
{
public:
    struct soap *soap;
};

class cml__br
{
public:
    struct soap *soap;
};

union _cml__union_contentelement
{
    cml__link *link;
    cml__br *br;
    cml__altlist *altlist;
    cml__cmap *cmap;
    cml__img *img;
    cml__control *control;
};

class __cml__union_contentelement
{
public:
    int __union_union_contentelement;
    union _cml__union_contentelement union_contentelement;
};

class cml__contentelement
{
public:
    int __size_union_contentelement;
    __cml__union_contentelement *__union_contentelement;
    struct soap *soap;
};

class cml__cs : public cml__contentelement
{
public:
};

class cml__cp
{
public:
    std::vector<cml__cs *> cs 1;
    @xsd__integer size 0 = "0";
    @enum cml__language language 1;
    struct soap *soap;
};

class cml__link : public cml__contentelement
{
public:
    @xsd__anyURI uri 1;
    @std::wstring *accesskey 0;
};

class cml__calt : public cml__contentelement
{
public:
    @xsd__integer priority 1;
    @bool preferred 0 = false;
};

class cml__altlist
{
public:
    std::vector<cml__calt *> calt 2;
    @bool dummy 0 = false;
    struct soap *soap;
};

class cml__conceptcode
{
public:
    @std::wstring code 1;
    @std::wstring pos 1;
    @std::wstring *tags 0;
    @std::wstring base 1;
    @enum cml__language language 1;
    @std::wstring *wordlistsource 0;
    @std::wstring *wordlistentry 0;
    struct soap *soap;
};

class cml__cmap
{
public:
    std::vector<cml__conceptcode *> cc 0;
    std::wstring text 1;
    @bool emphasis 0 = false;
    @bool strong 0 = false;
    struct soap *soap;
};

class cml__img
{
public:
    @xsd__anyURI src 1;
    @xsd__integer *width 0;
    @xsd__integer *height 0;
    @std::wstring *alt 0;
    @std::wstring *imagemap 0;
    struct soap *soap;
};

union _cml__union_control
{
    cml__optgroup *optgroup;
    cml__optitem *optitem;
};

class __cml__union_control
{
public:
    int __union_union_control;
    union _cml__union_control union_control;
};

class cml__control
{
public:
    int __size_union_control;
    __cml__union_control *__union_control;
    @enum cml__controltype type 1;
    @std::wstring form 1;
    @std::wstring *name 0;
    @std::wstring *value 0;
    @bool selected 0 = false;
    @std::wstring *alt 0;
    @xsd__integer *width 0;
    @xsd__integer *height 0;
    @std::wstring *imagemap 0;
    @std::wstring *accesskey 0;
    struct soap *soap;
};

class cml__optitem
{
public:
    @std::wstring value 1;
    @std::wstring label 1;
    @bool selected 0 = false;
    struct soap *soap;
};

class cml__optgroup
{
public:
    std::vector<cml__optitem *> optitem 0;
    @std::wstring label 1;
    struct soap *soap;
};

class cml__symbol
{
public:
    std::wstring main 1;
    std::wstring *topleft 0;
    std::wstring *topright 0;
    std::wstring *bottomleft 0;
    std::wstring *bottomright 0;
    std::wstring *fullleft 0;
    std::wstring *fullright 0;
    std::wstring *top 0;
    std::wstring *extra 0;
    @enum cml__symset symset 1;
    struct soap *soap;
};

/* ------------------------------------------------------------------------
 * "wl" namespace: wordlist types (added with the web-service messages)
 * "orvanto" namespace: service messages and operations (added likewise)
 * --------------------------------------------------------------------- */
