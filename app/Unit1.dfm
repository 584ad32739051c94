object Form1: TForm1
  Left = 305
  Top = 133
  Width = 466
  Height = 404
  Caption = 'Tarvex 3.0.1 - Configuration'
  Color = clBlack
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  KeyPreview = True
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  OnKeyDown = FormKeyDown
  OnKeyPress = FormKeyPress
  OnMouseMove = FormMouseMove
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object Image1: TImage
    Left = 0
    Top = 0
    Width = 30
    Height = 30
    OnMouseDown = Image1MouseDown
    OnMouseUp = Image1MouseUp
  end
  object Panel2: TPanel
    Left = 56
    Top = 8
    Width = 390
    Height = 337
    BevelOuter = bvNone
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'Tahoma'
    Font.Style = []
    ParentFont = False
    TabOrder = 0
    Visible = False
    object Label13: TLabel
      Left = 12
      Top = 317
      Width = 223
      Height = 13
      Cursor = crHandPoint
      Caption = 'https://tarvex.example/Downloads'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clBlue
      Font.Height = -11
      Font.Name = 'Tahoma'
      Font.Style = [fsUnderline]
      ParentFont = False
      WordWrap = True
      OnClick = Label13Click
    end
    object Label20: TLabel
      Left = 272
      Top = 317
      Width = 110
      Height = 13
      Alignment = taRightJustify
      Caption = '(c) Tarvex authors'
      WordWrap = True
    end
    object GroupBox2: TGroupBox
      Left = 8
      Top = 5
      Width = 189
      Height = 305
      Caption = ' Display Text '
      TabOrder = 1
      object LabelFont: TLabel
        Left = 16
        Top = 22
        Width = 22
        Height = 13
        Caption = 'Font'
      end
      object Label2: TLabel
        Left = 16
        Top = 50
        Width = 24
        Height = 13
        Caption = 'Style'
      end
      object LabelSize: TLabel
        Left = 16
        Top = 98
        Width = 19
        Height = 13
        Caption = 'Size'
      end
      object LabelFontSize: TLabel
        Left = 164
        Top = 98
        Width = 12
        Height = 13
        Alignment = taRightJustify
        Caption = '00'
      end
      object Label3: TLabel
        Left = 16
        Top = 118
        Width = 75
        Height = 13
        Caption = 'Allow Display of'
      end
      object ComboBoxFonts: TComboBox
        Left = 54
        Top = 19
        Width = 123
        Height = 21
        Style = csDropDownList
        ItemHeight = 13
        TabOrder = 1
      end
      object CheckBoxBold: TCheckBox
        Left = 56
        Top = 49
        Width = 49
        Height = 17
        Caption = 'Bold'
        TabOrder = 3
      end
      object CheckBoxMirror: TCheckBox
        Left = 104
        Top = 49
        Width = 49
        Height = 17
        Caption = 'Mirror'
        TabOrder = 0
      end
      object CheckBoxFlash: TCheckBox
        Left = 56
        Top = 69
        Width = 101
        Height = 17
        Caption = 'Flash Tracers'
        TabOrder = 12
      end
      object TrackBarSize: TTrackBar
        Left = 49
        Top = 88
        Width = 113
        Height = 23
        Max = 7
        PageSize = 1
        Position = 3
        TabOrder = 2
        ThumbLength = 13
        TickMarks = tmTopLeft
        OnChange = TrackBarSizeChange
      end
      object CheckBoxA1: TCheckBox
        Left = 20
        Top = 133
        Width = 41
        Height = 17
        Caption = '0-9'
        TabOrder = 4
      end
      object CheckBoxA2: TCheckBox
        Left = 76
        Top = 133
        Width = 41
        Height = 17
        Caption = 'A-Z'
        TabOrder = 5
      end
      object CheckBoxA3: TCheckBox
        Left = 132
        Top = 133
        Width = 41
        Height = 17
        Caption = 'a-z'
        TabOrder = 7
      end
      object CheckBoxA4: TCheckBox
        Left = 20
        Top = 153
        Width = 53
        Height = 17
        Caption = '#01-1F'
        TabOrder = 10
      end
      object CheckBoxA5: TCheckBox
        Left = 76
        Top = 153
        Width = 53
        Height = 17
        Caption = '#21-5F'
        TabOrder = 8
      end
      object CheckBoxA6: TCheckBox
        Left = 132
        Top = 153
        Width = 53
        Height = 17
        Caption = '#80-FF'
        TabOrder = 9
      end
      object CheckBoxA7: TCheckBox
        Left = 20
        Top = 173
        Width = 25
        Height = 17
        TabOrder = 6
        OnClick = CheckBoxA7Click
      end
      object GroupBoxCustom: TGroupBox
        Left = 36
        Top = 172
        Width = 149
        Height = 121
        Caption = ' Custom Characters '
        TabOrder = 11
        object Label4: TLabel
          Left = 16
          Top = 60
          Width = 29
          Height = 13
          Caption = 'Never'
        end
        object Label5: TLabel
          Left = 97
          Top = 60
          Width = 34
          Height = 13
          Alignment = taRightJustify
          Caption = 'Always'
        end
        object Label6: TLabel
          Left = 16
          Top = 100
          Width = 30
          Height = 13
          Caption = 'Subtle'
        end
        object Label18: TLabel
          Left = 92
          Top = 100
          Width = 39
          Height = 13
          Alignment = taRightJustify
          Caption = 'Obvious'
        end
        object TextCustom: TEdit
          Left = 4
          Top = 15
          Width = 141
          Height = 21
          TabOrder = 1
          Text = 'TARVEX'
        end
        object TrackBarOften: TTrackBar
          Left = 16
          Top = 37
          Width = 113
          Height = 23
          Max = 9
          PageSize = 1
          TabOrder = 0
          ThumbLength = 13
          TickMarks = tmTopLeft
        end
        object TrackBarSubtle: TTrackBar
          Left = 16
          Top = 77
          Width = 113
          Height = 23
          Max = 9
          PageSize = 1
          TabOrder = 2
          ThumbLength = 13
          TickMarks = tmTopLeft
        end
      end
    end
    object GroupBox5: TGroupBox
      Left = 203
      Top = 5
      Width = 178
      Height = 193
      Caption = ' Text Effect '
      TabOrder = 2
      object Label7: TLabel
        Left = 16
        Top = 25
        Width = 36
        Height = 13
        Caption = 'Density'
      end
      object Label12: TLabel
        Left = 60
        Top = 40
        Width = 30
        Height = 13
        Caption = 'Empty'
      end
      object Label14: TLabel
        Left = 145
        Top = 40
        Width = 16
        Height = 13
        Alignment = taRightJustify
        Caption = 'Full'
      end
      object Label15: TLabel
        Left = 16
        Top = 65
        Width = 39
        Height = 13
        Caption = 'Scrolling'
      end
      object Label16: TLabel
        Left = 60
        Top = 80
        Width = 25
        Height = 13
        Caption = 'None'
      end
      object Label17: TLabel
        Left = 140
        Top = 80
        Width = 21
        Height = 13
        Alignment = taRightJustify
        Caption = 'Fast'
      end
      object Label10: TLabel
        Left = 16
        Top = 108
        Width = 36
        Height = 13
        Caption = 'Tracers'
      end
      object Label11: TLabel
        Left = 16
        Top = 132
        Width = 36
        Height = 13
        Caption = 'Erasers'
      end
      object Label19: TLabel
        Left = 16
        Top = 156
        Width = 33
        Height = 13
        Caption = 'Shocks'
      end
      object Label8: TLabel
        Left = 60
        Top = 171
        Width = 25
        Height = 13
        Caption = 'None'
      end
      object Label9: TLabel
        Left = 135
        Top = 171
        Width = 26
        Height = 13
        Alignment = taRightJustify
        Caption = 'Many'
      end
      object TrackBarDensity: TTrackBar
        Left = 59
        Top = 15
        Width = 100
        Height = 23
        Max = 9
        PageSize = 1
        TabOrder = 2
        ThumbLength = 13
        TickMarks = tmTopLeft
      end
      object TrackBarScroll: TTrackBar
        Left = 59
        Top = 55
        Width = 100
        Height = 23
        Max = 5
        PageSize = 1
        TabOrder = 3
        ThumbLength = 13
        TickMarks = tmTopLeft
      end
      object TrackBarTracers: TTrackBar
        Left = 59
        Top = 98
        Width = 100
        Height = 23
        Max = 5
        PageSize = 1
        TabOrder = 0
        ThumbLength = 13
        TickMarks = tmTopLeft
      end
      object TrackBarErasers: TTrackBar
        Left = 59
        Top = 122
        Width = 100
        Height = 23
        Max = 5
        PageSize = 1
        TabOrder = 1
        ThumbLength = 13
        TickMarks = tmTopLeft
      end
      object TrackBarShocks: TTrackBar
        Left = 59
        Top = 146
        Width = 100
        Height = 23
        Max = 5
        PageSize = 1
        TabOrder = 4
        ThumbLength = 13
        TickMarks = tmTopLeft
      end
    end
    object GroupBox1: TGroupBox
      Left = 204
      Top = 201
      Width = 177
      Height = 81
      Caption = ' Speed '
      TabOrder = 3
      object LabelPriLow: TLabel
        Left = 16
        Top = 37
        Width = 19
        Height = 13
        Caption = 'Low'
      end
      object LabelPriMed: TLabel
        Left = 48
        Top = 37
        Width = 36
        Height = 13
        Caption = 'Medium'
      end
      object LabelPriHigh: TLabel
        Left = 96
        Top = 37
        Width = 21
        Height = 13
        Caption = 'High'
      end
      object LabelPriFastest: TLabel
        Left = 128
        Top = 37
        Width = 36
        Height = 13
        Caption = 'Fastest'
      end
      object TrackBarPriority: TTrackBar
        Left = 16
        Top = 13
        Width = 145
        Height = 23
        Max = 3
        PageSize = 1
        TabOrder = 0
        ThumbLength = 13
        TickMarks = tmTopLeft
      end
      object CheckBoxProcIdle: TCheckBox
        Left = 12
        Top = 53
        Width = 157
        Height = 17
        Caption = 'Use only Processor-Idle time'
        TabOrder = 1
      end
    end
    object Button1: TButton
      Left = 212
      Top = 289
      Width = 75
      Height = 25
      Caption = 'OK'
      TabOrder = 0
      OnClick = Button1Click
    end
    object butCancel: TButton
      Left = 300
      Top = 289
      Width = 75
      Height = 25
      Cancel = True
      Caption = 'Cancel'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clBlack
      Font.Height = -11
      Font.Name = 'Arial'
      Font.Style = []
      ParentFont = False
      TabOrder = 4
      OnClick = butCancelClick
    end
  end
  object ScreenSaver1: TScreenSaver
    ConfigurationBoxStyle = cbsPanel
    ConfigurationBoxPanel = Panel2
    ConfigurationBoxMessage = 'TScreenSaver: answers the screen-saver switches /s /p /c /a for the form it sits on.'
    PasswordSetting = False
    PasswordChecking = False
  end
end
