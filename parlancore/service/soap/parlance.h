// Interface declaration of the symbolisation web service, turned into the
// SOAP bindings at build time by gSOAP's soapcpp2 (see deps.cmake). Nothing
// generated from it is kept in the source tree.
//
// Layout: the namespace table and the shared base types first, then one
// section per schema namespace. The "cml" section holds the concept markup
// types; the service ("orvanto") and wordlist ("wl") messages go in their own
// sections after it.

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

// Integers and tokens are narrow strings: the library's wide-string reader
// corrupts its heap when it collapses leading white space (4 or more
// spaces before a number crashed the host). The narrow reader collapses
// correctly, and both types hold ASCII only.
typedef std::string xsd__integer;
typedef std::wstring xsd__anyURI;
typedef std::string xsd__token;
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
 * "wl" namespace: wordlists on the wire
 * --------------------------------------------------------------------- */

class xsd__base64Binary
{
public:
    unsigned char *__ptr;
    int __size;
    char *id;
    char *type;
    char *options;
    struct soap *soap;
};

enum wl__wgatype : int16_t {
    wl__wgatype__image_x002fpng,         // 0 "image/png"
    wl__wgatype__image_x002fjpeg,        // 1 "image/jpeg"
    wl__wgatype__image_x002fgif,         // 2 "image/gif"
    wl__wgatype__image_x002fsvg_x002bxml // 3 "image/svg+xml"
};

enum wl__wordlistcontext : int16_t {
    wl__wordlistcontext__Lexical,        // 0
    wl__wordlistcontext__Topic,          // 1
    wl__wordlistcontext__User,           // 2
    wl__wordlistcontext___x0033rdParty,  // 3 "3rdParty"
    wl__wordlistcontext__Temp,           // 4
    wl__wordlistcontext__Evanescent,     // 5
    wl__wordlistcontext__Other           // 6
};

class wl__wordlistinfo
{
public:
    std::wstring name 1;
    enum wl__wordlistcontext context 1;
    std::wstring uuid 1;
    xsd__integer entrycount 1;
    time_t lastchange 1;
    struct soap *soap;
};

class wl__wordlistgraphicattachment
{
public:
    enum wl__wgatype type 1;
    std::wstring uuid 1;
    xsd__base64Binary data 1;
    struct soap *soap;
};

class wl__wordlistentry
{
public:
    std::wstring word 1;
    xsd__integer priority 1;
    std::wstring uuid 1;
    std::wstring *conceptcode 0;
    std::vector<cml__symbol *> symbol 0;
    std::vector<wl__wordlistgraphicattachment *> customgraphic 0;
    struct soap *soap;
};

/* ------------------------------------------------------------------------
 * "orvanto" namespace: the service's messages
 * --------------------------------------------------------------------- */

// Six hexadecimal digits, no "#".
typedef std::wstring orvanto__RGBColor "[0-9a-fA-F]{6}";

enum orvanto__imagePathFormat : int16_t {
    orvanto__imagePathFormat__FullURI,   // 0
    orvanto__imagePathFormat__LocalPath  // 1
};

enum orvanto__XHTMLOutputFormat : int16_t {
    orvanto__XHTMLOutputFormat__FullDocument,     // 0
    orvanto__XHTMLOutputFormat__DocumentFragment  // 1
};

class orvanto__accountID
{
public:
    std::wstring account 1;
    std::wstring key 1;
    struct soap *soap;
};

class orvanto__symboliserParseOptions
{
public:
    enum cml__language *language 0;
    enum cml__language *fallbackLanguage 0;
    enum cml__language *englishDialect 0;
    bool *collapseWhitespace 0 = true;
    bool *generateBlankAlternatives 0 = false;
    bool *allowRecursiveAltlists 0 = false;
    struct soap *soap;
};

class orvanto__symboliserQualifierOptions
{
public:
    bool *showPlurals 0 = true;
    bool *showTenses 0 = true;
    bool *showSuperlatives 0 = true;
    bool *showPronouns 0 = true;
    bool *showDiminutives 0 = true;
    bool *showDemonstratives 0 = true;
    struct soap *soap;
};

class orvanto__symboliserRenderOptions
{
public:
    enum cml__symset symset 1;
    bool coloredSymbols 1;
    orvanto__RGBColor *lineColor 0;
    xsd__integer basesize 1;
    xsd__integer languageLevel 1;
    orvanto__symboliserQualifierOptions *qualifierOptions 0;
    std::vector<std::wstring> conceptFilter 0;
    struct soap *soap;
};

class orvanto__symboliserWordlistOptions
{
public:
    std::vector<std::wstring> wordlist 0;
    std::vector<wl__wordlistentry *> customword 0;
    struct soap *soap;
};

class orvanto__symboliserTextInput
{
public:
    orvanto__accountID *creds 1;
    orvanto__symboliserParseOptions *options 1;
    std::wstring text 1;
    orvanto__symboliserWordlistOptions *wordlists 0;
    struct soap *soap;
};

union _orvanto__union_htmlInput
{
    xsd__anyURI *documentURI;   // selector 1
    std::wstring *encodedHtml;  // selector 2
};

class orvanto__htmlInput
{
public:
    orvanto__accountID *creds 1;
    int __union_htmlInput 0;
    union _orvanto__union_htmlInput union_htmlInput;
    struct soap *soap;
};

class orvanto__symboliserHtmlInput : public orvanto__htmlInput
{
public:
    orvanto__symboliserParseOptions *options 1;
    orvanto__symboliserWordlistOptions *wordlists 0;
};

class _orvanto__conceptToSymbolRequest
{
public:
    orvanto__accountID *creds 1;
    orvanto__symboliserRenderOptions *options 1;
    enum orvanto__imagePathFormat pathFormat 1;
    std::vector<cml__conceptcode *> concept_ 1; // element "concept" (a keyword of C++20)
    orvanto__symboliserWordlistOptions *wordlists 0;
    struct soap *soap;
};

// One "symbols" group of the answer: the symbols of one concept code.
class orvanto__conceptToSymbolResponse_symbols
{
public:
    std::vector<cml__symbol *> symbol 1;
};

class _orvanto__conceptToSymbolResponse
{
public:
    std::vector<orvanto__conceptToSymbolResponse_symbols> symbols 1;
    struct soap *soap;
};

class _orvanto__cmlToXHTMLRequest
{
public:
    orvanto__accountID *creds 1;
    orvanto__symboliserRenderOptions *options 1;
    cml__cml *cml 1;
    enum orvanto__XHTMLOutputFormat outputformat 1;
    orvanto__symboliserWordlistOptions *wordlists 0;
    struct soap *soap;
};

// The wordlist operations: read in full, always answered with a fault.

class _orvanto__enumerateWordlistsRequest
{
public:
    orvanto__accountID *creds 1;
    struct soap *soap;
};

class _orvanto__enumerateWordlistsResponse
{
public:
    std::vector<wl__wordlistinfo *> wordlist 0;
    struct soap *soap;
};

class _orvanto__getWordlistInfoRequest
{
public:
    orvanto__accountID *creds 1;
    std::wstring wordlistid 1;
    struct soap *soap;
};

class _orvanto__getWordlistInfoResponse
{
public:
    wl__wordlistinfo *info 1;
    struct soap *soap;
};

class _orvanto__createWordlistRequest
{
public:
    orvanto__accountID *creds 1;
    enum wl__wordlistcontext context 1;
    std::wstring name 1;
    std::vector<wl__wordlistentry *> entry 0;
    struct soap *soap;
};

class _orvanto__createWordlistResponse
{
public:
    wl__wordlistinfo *wordlist 0;
    struct soap *soap;
};

class _orvanto__overwriteWordlistRequest
{
public:
    orvanto__accountID *creds 1;
    std::wstring wordlistid 1;
    std::vector<wl__wordlistentry *> entry 0;
    struct soap *soap;
};

class _orvanto__destroyWordlistRequest
{
public:
    orvanto__accountID *creds 1;
    std::wstring wordlistid 1;
    struct soap *soap;
};

class _orvanto__renameWordlistRequest
{
public:
    orvanto__accountID *creds 1;
    std::wstring wordlistid 1;
    std::wstring name 1;
    struct soap *soap;
};

union _orvanto__union_getWordlistEntriesRequest_match
{
    std::wstring *matchstring;  // selector 1
    std::wstring *entryid;      // selector 2
};

class orvanto__getWordlistEntriesRequest_match
{
public:
    int __union_getWordlistEntriesRequest_match 0;
    union _orvanto__union_getWordlistEntriesRequest_match union_getWordlistEntriesRequest_match;
};

class _orvanto__getWordlistEntriesRequest
{
public:
    orvanto__accountID *creds 1;
    std::wstring wordlistid 1;
    orvanto__getWordlistEntriesRequest_match *match 0;
    bool getattachments 1;
    struct soap *soap;
};

class _orvanto__getWordlistEntriesResponse
{
public:
    wl__wordlistentry *entry 0;
    struct soap *soap;
};

class _orvanto__insertWordlistEntryRequest
{
public:
    orvanto__accountID *creds 1;
    std::wstring wordlistid 1;
    wl__wordlistentry *entry 1;
    struct soap *soap;
};

class _orvanto__updateWordlistEntryRequest
{
public:
    orvanto__accountID *creds 1;
    std::wstring wordlistid 1;
    wl__wordlistentry *entry 1;
    struct soap *soap;
};

class _orvanto__removeWordlistEntryRequest
{
public:
    orvanto__accountID *creds 1;
    std::wstring wordlistid 1;
    std::wstring entryid 1;
    struct soap *soap;
};

/* ------------------------------------------------------------------------
 * The operations. Document/literal: the Body of a request holds the request
 * element itself and the Body of an answer the response element. The
 * server picks the operation by the request element, never by the action.
 * --------------------------------------------------------------------- */

//gsoap orvanto service name: orvanto
//gsoap orvanto service style: document
//gsoap orvanto service encoding: literal
//gsoap orvanto service location: http://127.0.0.1:16627
//gsoap orvanto service method-action: textToCML http://service.parlance.invalid/symbolisation/textToCML
//gsoap orvanto service method-action: conceptToSymbol http://service.parlance.invalid/symbolisation/conceptToSymbol
//gsoap orvanto service method-action: htmlToSimpleXHTML http://service.parlance.invalid/symbolisation/htmlToSimpleXHTML
//gsoap orvanto service method-action: htmlToCML http://service.parlance.invalid/symbolisation/htmlToCML
//gsoap orvanto service method-action: cmlToXHTML http://service.parlance.invalid/symbolisation/cmlToXHTML
//gsoap orvanto service method-action: testXelda http://service.parlance.invalid/symbolisation/testXelda
//gsoap orvanto service method-action: enumerateWordlists http://service.parlance.invalid/listKeeper/enumerateWordlists
//gsoap orvanto service method-action: getWordlistInfo http://service.parlance.invalid/listKeeper/getWordlistInfo
//gsoap orvanto service method-action: createWordlist http://service.parlance.invalid/listKeeper/createWordlist
//gsoap orvanto service method-action: overwriteWordlist http://service.parlance.invalid/listKeeper/overwriteWordlist
//gsoap orvanto service method-action: destroyWordlist http://service.parlance.invalid/listKeeper/destroyWordlist
//gsoap orvanto service method-action: renameWordlist http://service.parlance.invalid/listKeeper/renameWordlist
//gsoap orvanto service method-action: getWordlistEntries http://service.parlance.invalid/listKeeper/getWordlistEntries
//gsoap orvanto service method-action: insertWordlistEntry http://service.parlance.invalid/listKeeper/insertWordlistEntry
//gsoap orvanto service method-action: updateWordlistEntry http://service.parlance.invalid/listKeeper/updateWordlistEntry
//gsoap orvanto service method-action: removeWordlistEntry http://service.parlance.invalid/listKeeper/removeWordlistEntry

int __orvanto__textToCML(orvanto__symboliserTextInput *orvanto__textToCMLRequest,
                         cml__cml *orvanto__textToCMLResponse);
int __orvanto__conceptToSymbol(_orvanto__conceptToSymbolRequest *orvanto__conceptToSymbolRequest,
                               _orvanto__conceptToSymbolResponse *orvanto__conceptToSymbolResponse);
int __orvanto__htmlToSimpleXHTML(orvanto__htmlInput *orvanto__htmlToSimpleXHTMLRequest,
                                 std::wstring &orvanto__htmlToSimpleXHTMLResponse);
int __orvanto__htmlToCML(orvanto__symboliserHtmlInput *orvanto__htmlToCMLRequest,
                         cml__cml *orvanto__htmlToCMLResponse);
int __orvanto__cmlToXHTML(_orvanto__cmlToXHTMLRequest *orvanto__cmlToXHTMLRequest,
                          std::wstring &orvanto__cmlToXHTMLResponse);
int __orvanto__testXelda(orvanto__symboliserTextInput *orvanto__testXeldaRequest,
                         std::wstring &orvanto__testXeldaResponse);
int __orvanto__enumerateWordlists(_orvanto__enumerateWordlistsRequest *orvanto__enumerateWordlistsRequest,
                                  _orvanto__enumerateWordlistsResponse *orvanto__enumerateWordlistsResponse);
int __orvanto__getWordlistInfo(_orvanto__getWordlistInfoRequest *orvanto__getWordlistInfoRequest,
                               _orvanto__getWordlistInfoResponse *orvanto__getWordlistInfoResponse);
int __orvanto__createWordlist(_orvanto__createWordlistRequest *orvanto__createWordlistRequest,
                              _orvanto__createWordlistResponse *orvanto__createWordlistResponse);
int __orvanto__overwriteWordlist(_orvanto__overwriteWordlistRequest *orvanto__overwriteWordlistRequest,
                                 std::wstring &orvanto__overwriteWordlistResponse);
int __orvanto__destroyWordlist(_orvanto__destroyWordlistRequest *orvanto__destroyWordlistRequest,
                               std::wstring &orvanto__destroyWordlistResponse);
int __orvanto__renameWordlist(_orvanto__renameWordlistRequest *orvanto__renameWordlistRequest,
                              std::wstring &orvanto__renameWordlistResponse);
int __orvanto__getWordlistEntries(_orvanto__getWordlistEntriesRequest *orvanto__getWordlistEntriesRequest,
                                  _orvanto__getWordlistEntriesResponse *orvanto__getWordlistEntriesResponse);
int __orvanto__insertWordlistEntry(_orvanto__insertWordlistEntryRequest *orvanto__insertWordlistEntryRequest,
                                   std::wstring &orvanto__insertWordlistEntryResponse);
int __orvanto__updateWordlistEntry(_orvanto__updateWordlistEntryRequest *orvanto__updateWordlistEntryRequest,
                                   std::wstring &orvanto__updateWordlistEntryResponse);
int __orvanto__removeWordlistEntry(_orvanto__removeWordlistEntryRequest *orvanto__removeWordlistEntryRequest,
                                   std::wstring &orvanto__removeWordlistEntryResponse);
